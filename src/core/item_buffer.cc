/*
 * Holds the rules and helpers for the item buffer, the variables an item is edited in.
 * ItemBufferSlots ties each table field name to its buffer variable, and VariableValue and
 * SetVariable carry a value out of or into such a variable by its type. ItemFormRule gives the
 * picture and range for entering a field. The remaining functions work on a filled buffer: they
 * check a new item, give it a default class and add up its sales. Nothing here opens a table or
 * touches the screen; callers do the reading and writing.
 */
#include "core/item_buffer.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <variant>

#include "platform/value/text.h"

namespace vantor::core {
namespace {

using value::Decimal;

// 0 up to the largest number of `digits` whole digits and `decimals`
// decimals.
widgets::Range UpTo(int digits, int decimals) {
  // Builds the limit as a whole number and then sets the decimal point. For 4 digits and 2
  // decimals, top becomes 1000000, and 999999 scaled by 2 is 9999.99. With 5 and 0 it is 99999.
  __int128 top = 1;
  for (int i = 0; i < digits + decimals; ++i) top *= 10;
  return {Decimal(0), Decimal::FromScaled(top - 1, decimals)};
}

// `field` is a view, so it must point at text that outlives the rule; the string literals used
// below do.
struct NamedRule {
  std::string_view field;
  ItemFieldRule rule;
};

// Field names are in capitals because ItemFormRule compares them with a name raised to capitals.
// UpTo also sets a floor of zero. ONHAND has the same picture as ONORDER but is given no such
// range, so no floor is set for it here.
std::vector<NamedRule> FormRules() {
  std::vector<NamedRule> rules = {
      {"PROD", {"!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", {}}},
      {"PLU", {"!!!!!!!!!!!!", {}}},
      {"CLASS", {"!!!!!!!!!!!!!", {}}},
      {"SIZE", {"!!!!!!", {}}},
      {"PKG", {"9999", {}}},
      {"UNITCOST", {"9999.99", UpTo(4, 2)}},
      {"ADJCOST", {"9999.99", UpTo(4, 2)}},
      {"UNITPRICE", {"9999.99", UpTo(4, 2)}},
      {"TX1", {"Y", {}}},
      {"TX2", {"Y", {}}},
      {"PRTFLAG", {"Y", {}}},
      {"VENDCODE", {"!!!!!!!!!!!!", {}}},
      {"SUPPLIER", {"!!!!!!!!!!!!!!!!!!!!!!", {}}},
      {"ONHAND", {"99999.99", {}}},
      {"LASTUPD", {"", {}}},
      {"BASTOCK", {"99999", UpTo(5, 0)}},
      {"ROP", {"99999", UpTo(5, 0)}},
      {"ROQ", {"99999", UpTo(5, 0)}},
      {"ONORDER", {"99999.99", UpTo(5, 2)}},
      {"ORDATE", {"", {}}},
      {"LASTSHIP", {"", {}}},
      {"RECVD", {"99999.99", UpTo(5, 2)}},
      {"YTDTOTAL", {"999999.99", UpTo(7, 0)}},
      {"YTDGROSS", {"9999999.99", UpTo(7, 2)}},
  };
  static constexpr std::array<std::string_view, 7> kSold = {
      "YTD1", "YTD2", "YTD3", "YTD4", "YTD5", "YTD6", "YTD7"};
  static constexpr std::array<std::string_view, 7> kPrice = {
      "PRICE1", "PRICE2", "PRICE3", "PRICE4", "PRICE5", "PRICE6", "PRICE7"};
  // The two arrays are paired by position, so the first pass adds YTD1 with a top of 99999.99 and
  // PRICE1 with a top of 9999.99. They must stay the same length.
  for (size_t n = 0; n < kSold.size(); ++n) {
    rules.push_back({kSold[n], {"99999.99", UpTo(5, 2)}});
    rules.push_back({kPrice[n], {"9999.99", UpTo(4, 2)}});
  }
  return rules;
}

}  // namespace

// Reads the variable behind the pointer and wraps it in the Value kind that fits its C++ type. The
// pointer must not be null, as it is followed without a check.
value::Value VariableValue(const widgets::Variable& var) {
  using value::Value;
  return std::visit(
      [](auto* p) -> Value {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return Value::Char(*p);
        } else if constexpr (std::is_same_v<T, Decimal>) {
          return Value::Number(*p);
        } else if constexpr (std::is_same_v<T, value::Date>) {
          return Value::FromDate(*p);
        } else {
          // Whatever is not text, a Decimal or a Date ends up here as a logical. A new type added
          // to Variable needs its own branch, both here and in SetVariable.
          return Value::Logical(*p);
        }
      },
      var);
}

// The reverse of VariableValue. The type of the variable, not that of `v`, decides which part of
// `v` is read, so the caller must pair a variable with a value of the same kind. For text the
// current size of the string counts as its width: "TEA" put into a variable of 12 characters is
// followed by nine blanks, and a variable that has become empty gives no width to keep.
void SetVariable(const widgets::Variable& var, const value::Value& v) {
  std::visit(
      [&v](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, std::string>) {
          // Keep the buffer's own width whatever the record holds.
          *p = value::PadRight(v.text(), static_cast<int>(p->size()));
        } else if constexpr (std::is_same_v<T, Decimal>) {
          *p = v.number();
        } else if constexpr (std::is_same_v<T, value::Date>) {
          *p = v.date();
        } else {
          *p = v.logical();
        }
      },
      var);
}

std::optional<ItemFieldRule> ItemFormRule(std::string_view field) {
  // Built on the first call and kept for the rest of the run, so later calls only search it.
  static const std::vector<NamedRule> kRules = FormRules();
  const std::string name = value::Upper(field);
  const auto it = std::find_if(kRules.begin(), kRules.end(),
                               [&](const NamedRule& r) { return r.field == name; });
  // Fields without an entry rule, such as JANPRO, come back as nullopt even though they have a
  // slot in the buffer.
  if (it == kRules.end()) return std::nullopt;
  return it->rule;
}

// A name made only of blanks counts as missing, since buffer text is padded to its width. The
// price must be at least 0.01, which is 1 scaled by 2, so an untouched price of zero is refused.
bool NewItemHasNameAndPrice(const ItemBuffer& buffer) {
  return !value::TrimRight(buffer.XPROD).empty() &&
         buffer.XUNITPRICE >= Decimal::FromScaled(1, 2);
}

// Fills in the class only when it is blank and leaves one already typed alone. Padding to the
// current size keeps the variable's width, which SetVariable relies on later.
void FillNewItemDefaults(ItemBuffer& buffer) {
  if (value::TrimRight(buffer.XCLASS).empty())
    buffer.XCLASS = value::PadRight("NONE", static_cast<int>(buffer.XCLASS.size()));
}

YtdTotals BufferTotals(const ItemBuffer& buffer) {
  const Decimal sold[] = {buffer.XYTD1, buffer.XYTD2, buffer.XYTD3, buffer.XYTD4,
                          buffer.XYTD5, buffer.XYTD6, buffer.XYTD7};
  const Decimal price[] = {buffer.XPRICE1, buffer.XPRICE2, buffer.XPRICE3, buffer.XPRICE4,
                           buffer.XPRICE5, buffer.XPRICE6, buffer.XPRICE7};
  YtdTotals t;
  for (int n = 0; n < 7; ++n) {
    t.total += sold[n];
    t.gross += sold[n] * price[n];
  }
  // Rounded once, after the last product is added, so that rounding differences of single products
  // do not pile up.
  t.gross = t.gross.Round(2);
  return t;
}

// The slots hold pointers into `buffer`, not copies: writing through one changes the buffer, and
// none may be used after the buffer is gone. Each name must stand beside its own variable, because
// a swapped pair of the same type would still compile and would exchange two fields unnoticed. A
// field left out of this list is not reached by code that walks the slots.
std::vector<BufferSlot> ItemBufferSlots(ItemBuffer& buffer) {
  return {
      {"PROD", &buffer.XPROD},
      {"PLU", &buffer.XPLU},
      {"CLASS", &buffer.XCLASS},
      {"SIZE", &buffer.XSIZE},
      {"PKG", &buffer.XPKG},
      {"UNITCOST", &buffer.XUNITCOST},
      {"UNITPRICE", &buffer.XUNITPRICE},
      {"BASTOCK", &buffer.XBASTOCK},
      {"ONHAND", &buffer.XONHAND},
      {"LASTUPD", &buffer.XLASTUPD},
      {"ONORDER", &buffer.XONORDER},
      {"ORDATE", &buffer.XORDATE},
      {"LASTSHIP", &buffer.XLASTSHIP},
      {"BKORDER", &buffer.XBKORDER},
      {"BKRECV", &buffer.XBKRECV},
      {"JANPRO", &buffer.XJANPRO},
      {"FEBPRO", &buffer.XFEBPRO},
      {"MARPRO", &buffer.XMARPRO},
      {"APRPRO", &buffer.XAPRPRO},
      {"MAYPRO", &buffer.XMAYPRO},
      {"JUNPRO", &buffer.XJUNPRO},
      {"JULPRO", &buffer.XJULPRO},
      {"AUGPRO", &buffer.XAUGPRO},
      {"SEPRO", &buffer.XSEPRO},
      {"OCTPRO", &buffer.XOCTPRO},
      {"NOVPRO", &buffer.XNOVPRO},
      {"DECPRO", &buffer.XDECPRO},
      {"JANACT", &buffer.XJANACT},
      {"FEBACT", &buffer.XFEBACT},
      {"MARACT", &buffer.XMARACT},
      {"APRACT", &buffer.XAPRACT},
      {"MAYACT", &buffer.XMAYACT},
      {"JUNACT", &buffer.XJUNACT},
      {"JULACT", &buffer.XJULACT},
      {"AUGACT", &buffer.XAUGACT},
      {"SEPACT", &buffer.XSEPACT},
      {"OCTACT", &buffer.XOCTACT},
      {"NOVACT", &buffer.XNOVACT},
      {"DECACT", &buffer.XDECACT},
      {"YTD1", &buffer.XYTD1},
      {"PRICE1", &buffer.XPRICE1},
      {"YTD2", &buffer.XYTD2},
      {"PRICE2", &buffer.XPRICE2},
      {"YTD3", &buffer.XYTD3},
      {"PRICE3", &buffer.XPRICE3},
      {"YTDTOTAL", &buffer.XYTDTOTAL},
      {"YTDGROSS", &buffer.XYTDGROSS},
      {"PRTFLAG", &buffer.XPRTFLAG},
      {"JANLST", &buffer.XJANLST},
      {"FEBLST", &buffer.XFEBLST},
      {"MARLST", &buffer.XMARLST},
      {"APRLST", &buffer.XAPRLST},
      {"MAYLST", &buffer.XMAYLST},
      {"JUNLST", &buffer.XJUNLST},
      {"JULLST", &buffer.XJULLST},
      {"AUGLST", &buffer.XAUGLST},
      {"SEPLST", &buffer.XSEPLST},
      {"OCTLST", &buffer.XOCTLST},
      {"NOVLST", &buffer.XNOVLST},
      {"DECLST", &buffer.XDECLST},
      {"RECVD", &buffer.XRECVD},
      {"SUPPLIER", &buffer.XSUPPLIER},
      {"YTD4", &buffer.XYTD4},
      {"YTD5", &buffer.XYTD5},
      {"YTD6", &buffer.XYTD6},
      {"YTD7", &buffer.XYTD7},
      {"PRICE4", &buffer.XPRICE4},
      {"PRICE5", &buffer.XPRICE5},
      {"PRICE6", &buffer.XPRICE6},
      {"PRICE7", &buffer.XPRICE7},
      {"ROP", &buffer.XROP},
      {"ROQ", &buffer.XROQ},
      {"ADJCOST", &buffer.XADJCOST},
      {"TX1", &buffer.XTX1},
      {"TX2", &buffer.XTX2},
      {"VENDCODE", &buffer.XVENDCODE},
  };
}

}  // namespace vantor::core
