// The item buffer: one variable per edited inventory field, and the list
// of them field by field (which inventory field each buffer variable edits),
// so that screens copy between the buffer and a record without naming every
// field twice.
#ifndef VANTOR_CORE_ITEM_BUFFER_H_
#define VANTOR_CORE_ITEM_BUFFER_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"
#include "platform/widgets/form.h"

namespace vantor::core {

// The App's item buffer (App is made of it): "X" + the field's name
// (September's projection is XSEPRO like its field). Texts keep the width
// of their field. Other screens also use some as scratch values.
struct ItemBuffer {
  std::string XPROD = std::string(30, ' ');
  std::string XPLU = std::string(12, ' ');
  std::string XCLASS = std::string(13, ' ');
  std::string XSIZE = std::string(6, ' ');
  value::Decimal XPKG, XUNITCOST, XADJCOST, XUNITPRICE, XBASTOCK, XONHAND;
  value::Date XLASTUPD;
  value::Decimal XONORDER;
  value::Date XORDATE, XLASTSHIP;
  value::Decimal XBKORDER;
  value::Date XBKRECV;
  value::Decimal XJANPRO, XFEBPRO, XMARPRO, XAPRPRO, XMAYPRO, XJUNPRO, XJULPRO, XAUGPRO,
      XSEPRO, XOCTPRO, XNOVPRO, XDECPRO;
  value::Decimal XJANACT, XFEBACT, XMARACT, XAPRACT, XMAYACT, XJUNACT, XJULACT, XAUGACT,
      XSEPACT, XOCTACT, XNOVACT, XDECACT;
  value::Decimal XJANLST, XFEBLST, XMARLST, XAPRLST, XMAYLST, XJUNLST, XJULLST, XAUGLST,
      XSEPLST, XOCTLST, XNOVLST, XDECLST;
  value::Decimal XYTD1, XYTD2, XYTD3, XYTD4, XYTD5, XYTD6, XYTD7;
  value::Decimal XPRICE1, XPRICE2, XPRICE3, XPRICE4, XPRICE5, XPRICE6, XPRICE7;
  value::Decimal XYTDTOTAL, XYTDGROSS;
  bool XPRTFLAG = false;
  value::Decimal XRECVD;
  std::string XVENDCODE = std::string(12, ' ');
  std::string XSUPPLIER = std::string(22, ' ');
  std::string XNOTES;
  value::Decimal XROP, XROQ;
  bool XTX1 = false, XTX2 = false;
};

struct BufferSlot {
  // The inventory field ("PROD", "SEPRO"); the variable is "X" + field.
  std::string_view field;
  widgets::Variable var;
};

// Every buffer variable except XNOTES, in the order of the inventory's
// fields.
std::vector<BufferSlot> ItemBufferSlots(ItemBuffer& buffer);

// A buffer variable's value as a field holds it, and a field's value put
// into a variable (a text keeps the variable's own width).
value::Value VariableValue(const widgets::Variable& var);
void SetVariable(const widgets::Variable& var, const value::Value& v);

// How the item form edits an inventory field: its picture and, for
// numbers, the range it accepts (none: whatever the picture takes).
struct ItemFieldRule {
  std::string_view picture;
  std::optional<widgets::Range> range;
};
// The rule of inventory field `field` ("UNITPRICE"); nothing for a field
// the form does not edit.
std::optional<ItemFieldRule> ItemFormRule(std::string_view field);

// Whether a new item may be stored: it has a name and a price of at least
// 0.01.
bool NewItemHasNameAndPrice(const ItemBuffer& buffer);

// What a new item gets when it is stored: department "NONE" when none
// was given.
void FillNewItemDefaults(ItemBuffer& buffer);

struct YtdTotals {
  value::Decimal total;  // YTD1 + ... + YTD7
  value::Decimal gross;  // YTD1 * PRICE1 + ... + YTD7 * PRICE7, 2 decimals
};
// The totals of the seven price levels of the buffer.
YtdTotals BufferTotals(const ItemBuffer& buffer);

}  // namespace vantor::core

#endif  // VANTOR_CORE_ITEM_BUFFER_H_
