// The table layouts of the program: every table the shop's data live in is
// made with one of these field lists (names, types, widths and decimals in
// order). The tables as implemented: docs/formats/layouts.md.
#ifndef VANTOR_DATA_LAYOUTS_H_
#define VANTOR_DATA_LAYOUTS_H_

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/table/dbf_format.h"
#include "platform/value/value.h"

namespace vantor::data {

enum class Layout {
  // The named layouts MKDBF makes.
  kCfg,       // RETAILER.CFG: one record per user, plus the installation settings
  kRetLoc,    // RETLOC.DBF: one record per store location
  kInv,       // <loc>INV.DBF: one record per stock item (133 fields)
  kOrder,     // order files <name>.<loc>: one record per ordered item
  kClass,     // CLASS.DBF: expected sales increase per department
  kYrStruc,   // year files <loc>-19<yy>.DBF: a closed year's sales per item
  kDeptSale,  // DEPTSALE.DBF: sales total per department
  kSalesLog,  // SALESLOG.DBF: the day's point-of-sale totals, one per clearing
  kClient,    // CLIENT.DBF: one record per customer
  kXInvoice,  // INVOICE.DBF: one record per stored invoice or quote
  // Work tables whose owners create them with their own field lists.
  kSalesman,  // SALESMAN.DBF: sales per salesperson and period
  kZTemp,     // ZTEMP.DBF: lines of a cash register's data file
  kZReport,   // ZREPORT.DBF: the register's sales by item
  kTemp,      // TEMP.DBF: the stock report's work table
  kText,      // TEXT.$DB: one record per line of a viewed text file
  kSuppl,     // SUPPL.DBF: the suppliers of an inventory
  kHelp,      // HELP.DBF: the help texts, supplied with the program
};

// Every layout above, in declaration order.
std::span<const Layout> AllLayouts();

// One field as a layout declares it.
struct FieldDef {
  std::string_view name;  // stored name, upper case, at most 10 characters
  value::Type type;
  int width;
  int decimals;
};

// The fields of `layout` in table order.
std::span<const FieldDef> LayoutDefs(Layout layout);

// The same as table fields, ready for table::Table::Create.
const std::vector<table::Field>& LayoutFields(Layout layout);

// Fields of the current inventory layout; an inventory with fewer is of an
// older layout and is converted.
inline constexpr int kInventoryFieldCount = 133;

// The layout's name: "CFG", "RETLOC", "INV", "ORDER", "CLASS", "YRSTRUC",
// "DEPTSALE", "SALESLOG", "CLIENT", "XINVOICE" for the named layouts;
// "SALESMAN", "ZTEMP", "ZREPORT", "TEMP", "TEXT", "SUPPL", "HELP" for the
// others.
std::string_view LayoutName(Layout layout);

// The layout of that name (any case), or nothing.
std::optional<Layout> LayoutByName(std::string_view name);

// 1-based position of field `name` (any case) in `layout`; 0 when it has
// no such field.
int FieldPosition(Layout layout, std::string_view name);

// Whether the layout has a memo field (its tables come with a .DBT).
bool HasMemo(Layout layout);

// Width of P_WORD in the configuration table: room for a password digest
// in the text form the password hashing library writes.
inline constexpr int kPasswordFieldWidth = 128;

}  // namespace vantor::data

#endif  // VANTOR_DATA_LAYOUTS_H_
