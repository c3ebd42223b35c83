/*
 * Holds the column definitions of each table kind as compile-time arrays and hands them out by
 * Layout value. kLayouts ties each enum value to a name and its array, and the enum value doubles
 * as the index into it, a match that is checked at compile time. LayoutDefs gives the raw
 * definitions, while LayoutFields gives the same columns as table::Field vectors, which are built
 * together on the first call. The order within an array is the order of the columns in the record,
 * so FieldPosition depends on it as well.
 */
#include "data/layouts.h"

#include <array>
#include <string>

#include "platform/table/file_names.h"

namespace vantor::data {
namespace {

constexpr value::Type kC = value::Type::kChar;
constexpr value::Type kN = value::Type::kNumeric;
constexpr value::Type kD = value::Type::kDate;
constexpr value::Type kL = value::Type::kLogical;
// A memo column keeps a ten-character block number in the record and its text in the .DBT file
// beside the table, which is why each kM field below is 10 wide.
constexpr value::Type kM = value::Type::kMemo;

// The third value is the width in characters and the fourth the number of decimals. P_WORD takes
// its width from a shared constant, so a change there changes this table's record too.
constexpr FieldDef kCfg[] = {
    {"USERNAM", kC, 10, 0},   {"P_WORD", kC, kPasswordFieldWidth, 0},
    {"PRV", kN, 1, 0},        {"ACTIVE", kL, 1, 0},
    {"COLMONITOR", kL, 1, 0}, {"SORTBY", kC, 20, 0},
    {"LOC", kC, 3, 0},        {"P_COMPRESS", kC, 70, 0},
    {"P_RESET", kC, 70, 0},
};

// A numeric width includes the decimal point and any minus sign, so TAX1 with width 6 and 3
// decimals reaches 99.999. CHARGE1 has two decimals and CHARGE2 three, a difference that RCH1 and
// RCH2 in kXInvoice repeat, so the two charges do not share one format.
constexpr FieldDef kRetLoc[] = {
    {"LOC", kC, 3, 0},         {"LOCLINE1", kC, 70, 0},  {"LOCLINE2", kC, 70, 0},
    {"LOCLINE3", kC, 70, 0},   {"LOCLINE4", kC, 70, 0},  {"LOCLINE5", kC, 70, 0},
    {"LOCLINEPOS", kL, 1, 0},  {"STARTLINE", kN, 1, 0},  {"TAX1NAME", kC, 20, 0},
    {"TAX1", kN, 6, 3},        {"TAX2NAME", kC, 20, 0},  {"TAX2", kN, 6, 3},
    {"CHARGE1NAM", kC, 20, 0}, {"CHARGE1", kN, 7, 2},    {"CHARGE2NAM", kC, 20, 0},
    {"CHARGE2", kN, 6, 3},     {"CDATA", kL, 1, 0},      {"PRTYPE", kN, 1, 0},
    {"LOCMSG", kC, 70, 0},     {"STORENAME", kL, 1, 0},  {"EXITOT", kL, 1, 0},
    {"INVOICE", kN, 8, 0},     {"ED_ENABLE", kL, 1, 0},  {"PE", kL, 1, 0},
    {"OPTIONAL", kL, 1, 0},    {"TC", kC, 4, 0},         {"COPIES", kN, 1, 0},
    {"SIG_LINE", kL, 1, 0},    {"P_SLIP", kC, 70, 0},    {"P_INVOICE", kC, 70, 0},
    {"CASHPORT", kC, 4, 0},    {"POSPORT", kC, 4, 0},    {"CASHDRAWER", kC, 70, 0},
    {"CUTTER", kC, 70, 0},     {"POS_RESET", kC, 70, 0}, {"CDTRIGGER", kL, 1, 0},
    {"CDREPEAT", kN, 3, 0},
};

// Positions count from 1 and the month groups run in calendar order: month m is field 15 + m
// projected, 27 + m sold this year and 48 + m sold last year, so March is 18, 30 and 51. Price
// slots 1 to 3 alternate, with YTDn at 38 + 2n and PRICEn right after it, while slots 4 to 7 have
// YTDn at 114 + n and PRICEn at 118 + n. A field inserted in the middle would shift every position
// behind it.
constexpr FieldDef kInv[] = {
    // 1-15: the item, its stock and its dates
    {"PROD", kC, 30, 0},
    {"PLU", kC, 12, 0},
    {"CLASS", kC, 13, 0},
    {"SIZE", kC, 6, 0},
    {"PKG", kN, 4, 0},
    {"UNITCOST", kN, 7, 2},
    {"UNITPRICE", kN, 7, 2},
    {"BASTOCK", kN, 5, 0},
    {"ONHAND", kN, 8, 2},
    {"LASTUPD", kD, 8, 0},
    {"ONORDER", kN, 8, 2},
    {"ORDATE", kD, 8, 0},
    {"LASTSHIP", kD, 8, 0},
    {"BKORDER", kN, 6, 0},
    {"BKRECV", kD, 8, 0},
    // 16-27: projected sales per month (September is SEPRO)
    {"JANPRO", kN, 6, 0},
    {"FEBPRO", kN, 6, 0},
    {"MARPRO", kN, 6, 0},
    {"APRPRO", kN, 6, 0},
    {"MAYPRO", kN, 6, 0},
    {"JUNPRO", kN, 6, 0},
    {"JULPRO", kN, 6, 0},
    {"AUGPRO", kN, 6, 0},
    {"SEPRO", kN, 6, 0},
    {"OCTPRO", kN, 6, 0},
    {"NOVPRO", kN, 6, 0},
    {"DECPRO", kN, 6, 0},
    // 28-39: units sold per month this year
    {"JANACT", kN, 8, 2},
    {"FEBACT", kN, 8, 2},
    {"MARACT", kN, 8, 2},
    {"APRACT", kN, 8, 2},
    {"MAYACT", kN, 8, 2},
    {"JUNACT", kN, 8, 2},
    {"JULACT", kN, 8, 2},
    {"AUGACT", kN, 8, 2},
    {"SEPACT", kN, 8, 2},
    {"OCTACT", kN, 8, 2},
    {"NOVACT", kN, 8, 2},
    {"DECACT", kN, 8, 2},
    // 40-48: the first three price slots and the year's totals
    {"YTD1", kN, 8, 2},
    {"PRICE1", kN, 7, 2},
    {"YTD2", kN, 8, 2},
    {"PRICE2", kN, 7, 2},
    {"YTD3", kN, 8, 2},
    {"PRICE3", kN, 7, 2},
    {"YTDTOTAL", kN, 9, 2},
    {"YTDGROSS", kN, 10, 2},
    {"PRTFLAG", kL, 1, 0},
    // 49-60: units sold per month last year
    {"JANLST", kN, 8, 2},
    {"FEBLST", kN, 8, 2},
    {"MARLST", kN, 8, 2},
    {"APRLST", kN, 8, 2},
    {"MAYLST", kN, 8, 2},
    {"JUNLST", kN, 8, 2},
    {"JULLST", kN, 8, 2},
    {"AUGLST", kN, 8, 2},
    {"SEPLST", kN, 8, 2},
    {"OCTLST", kN, 8, 2},
    {"NOVLST", kN, 8, 2},
    {"DECLST", kN, 8, 2},
    // 61-64
    {"STOCKAD", kN, 8, 2},
    {"RECVD", kN, 8, 2},
    {"SUPPLIER", kC, 22, 0},
    {"NOTES", kM, 10, 0},
    // 65-117: units sold per week this year (field 64 + n is WKn)
    {"WK1", kN, 8, 2},
    {"WK2", kN, 8, 2},
    {"WK3", kN, 8, 2},
    {"WK4", kN, 8, 2},
    {"WK5", kN, 8, 2},
    {"WK6", kN, 8, 2},
    {"WK7", kN, 8, 2},
    {"WK8", kN, 8, 2},
    {"WK9", kN, 8, 2},
    {"WK10", kN, 8, 2},
    {"WK11", kN, 8, 2},
    {"WK12", kN, 8, 2},
    {"WK13", kN, 8, 2},
    {"WK14", kN, 8, 2},
    {"WK15", kN, 8, 2},
    {"WK16", kN, 8, 2},
    {"WK17", kN, 8, 2},
    {"WK18", kN, 8, 2},
    {"WK19", kN, 8, 2},
    {"WK20", kN, 8, 2},
    {"WK21", kN, 8, 2},
    {"WK22", kN, 8, 2},
    {"WK23", kN, 8, 2},
    {"WK24", kN, 8, 2},
    {"WK25", kN, 8, 2},
    {"WK26", kN, 8, 2},
    {"WK27", kN, 8, 2},
    {"WK28", kN, 8, 2},
    {"WK29", kN, 8, 2},
    {"WK30", kN, 8, 2},
    {"WK31", kN, 8, 2},
    {"WK32", kN, 8, 2},
    {"WK33", kN, 8, 2},
    {"WK34", kN, 8, 2},
    {"WK35", kN, 8, 2},
    {"WK36", kN, 8, 2},
    {"WK37", kN, 8, 2},
    {"WK38", kN, 8, 2},
    {"WK39", kN, 8, 2},
    {"WK40", kN, 8, 2},
    {"WK41", kN, 8, 2},
    {"WK42", kN, 8, 2},
    {"WK43", kN, 8, 2},
    {"WK44", kN, 8, 2},
    {"WK45", kN, 8, 2},
    {"WK46", kN, 8, 2},
    {"WK47", kN, 8, 2},
    {"WK48", kN, 8, 2},
    {"WK49", kN, 8, 2},
    {"WK50", kN, 8, 2},
    {"WK51", kN, 8, 2},
    {"WK52", kN, 8, 2},
    {"WK53", kN, 8, 2},
    // 118-125: price slots 4 to 7
    {"YTD4", kN, 8, 2},
    {"YTD5", kN, 8, 2},
    {"YTD6", kN, 8, 2},
    {"YTD7", kN, 8, 2},
    {"PRICE4", kN, 7, 2},
    {"PRICE5", kN, 7, 2},
    {"PRICE6", kN, 7, 2},
    {"PRICE7", kN, 7, 2},
    // 126-133
    {"ROP", kN, 5, 0},
    {"ROQ", kN, 5, 0},
    {"ADJCOST", kN, 7, 2},
    {"TX1", kL, 1, 0},
    {"TX2", kL, 1, 0},
    {"VENDCODE", kC, 12, 0},
    {"TAXABLE", kL, 1, 0},
    {"TILLDESCR", kC, 15, 0},
};

// Fields that also occur in kInv have the same type, width and decimals there, so their values fit
// either way. Their positions differ, however: PLU is second in both, but PROD is third here and
// first there.
constexpr FieldDef kOrder[] = {
    {"ORDQTY", kN, 8, 2},    {"PLU", kC, 12, 0},      {"PROD", kC, 30, 0},
    {"SIZE", kC, 6, 0},      {"PKG", kN, 4, 0},       {"UNITCOST", kN, 7, 2},
    {"ORDERCOST", kN, 8, 2}, {"BASTOCK", kN, 5, 0},   {"ONHAND", kN, 8, 2},
    {"AVSALE", kN, 6, 0},    {"LASTSHIP", kD, 8, 0},  {"BKORDER", kN, 6, 0},
    {"ORMON", kC, 9, 0},     {"CLASS", kC, 13, 0},    {"HALF", kN, 1, 0},
    {"RECVD", kN, 8, 2},     {"ONORDER", kN, 8, 2},   {"LASTYR", kN, 6, 0},
    {"OQITEMS", kN, 6, 0},   {"SUPPLIER", kC, 22, 0}, {"WASREAD", kD, 8, 0},
    {"SREAD", kD, 8, 0},     {"ROP", kN, 5, 0},       {"ROQ", kN, 5, 0},
    {"VENDCODE", kC, 12, 0},
};

// CLASS is 13 wide in each layout that has it, so a class name compares equal at full width across
// the tables.
constexpr FieldDef kClass[] = {{"CLASS", kC, 13, 0}, {"INC", kN, 3, 0}};

// The month, total and gross fields repeat those of kInv in name and size, but month m is field 3
// + m here instead of 27 + m: March is 6, not 30.
constexpr FieldDef kYrStruc[] = {
    {"PROD", kC, 30, 0},    {"PLU", kC, 12, 0},      {"SIZE", kC, 6, 0},
    {"JANACT", kN, 8, 2},   {"FEBACT", kN, 8, 2},    {"MARACT", kN, 8, 2},
    {"APRACT", kN, 8, 2},   {"MAYACT", kN, 8, 2},    {"JUNACT", kN, 8, 2},
    {"JULACT", kN, 8, 2},   {"AUGACT", kN, 8, 2},    {"SEPACT", kN, 8, 2},
    {"OCTACT", kN, 8, 2},   {"NOVACT", kN, 8, 2},    {"DECACT", kN, 8, 2},
    {"YTDTOTAL", kN, 9, 2}, {"YTDGROSS", kN, 10, 2}, {"AVPRICE", kN, 7, 2},
};

// Twelve characters with two decimals reach 999999999.99, more than the 9999999.99 that YTDGROSS
// can hold for a single item.
constexpr FieldDef kDeptSale[] = {{"CLASS", kC, 13, 0}, {"TOTAL", kN, 12, 2}};

// Field names in this file format end at ten characters, so CUST_CREDI and R_MASTERCA are the
// complete stored names and have to be looked up that way. The 18 amounts share one size, which
// reaches 999999.99, or -99999.99 with a minus sign.
constexpr FieldDef kSalesLog[] = {
    {"LOC", kC, 3, 0},        {"SALES_DATE", kD, 8, 0}, {"SALES_TIME", kC, 5, 0},
    {"CUST_CREDI", kN, 9, 2}, {"CHARGE1_GR", kN, 9, 2}, {"CHARGE2_GR", kN, 9, 2},
    {"TAX1_GROSS", kN, 9, 2}, {"TAX2_GROSS", kN, 9, 2}, {"CASH_TENDE", kN, 9, 2},
    {"PAYOUT", kN, 9, 2},     {"R_CASH", kN, 9, 2},     {"R_VISA", kN, 9, 2},
    {"R_AMEX", kN, 9, 2},     {"R_MASTERCA", kN, 9, 2}, {"R_DISCOVER", kN, 9, 2},
    {"R_CHARGE", kN, 9, 2},   {"R_CHEQUE", kN, 9, 2},   {"R_ACCOUNT", kN, 9, 2},
    {"R_TOTAL", kN, 9, 2},    {"R_COGS", kN, 9, 2},     {"NOTAXSALE", kN, 9, 2},
};

// LNAME and COMPANY are the keys of CLIENT1.NTX and CLIENT2.NTX, and the CLIENT.DBF keys of
// TEMP.NTX use PROV, CITY and UDF as well. Renaming one of these fields means changing the key
// expressions too.
constexpr FieldDef kClient[] = {
    {"PR", kL, 1, 0},     {"PRE", kC, 3, 0},    {"FNAME", kC, 9, 0},
    {"LNAME", kC, 16, 0}, {"TITLE", kC, 29, 0}, {"COMPANY", kC, 30, 0},
    {"ADDR", kC, 30, 0},  {"CITY", kC, 15, 0},  {"PROV", kC, 4, 0},
    {"PCODE", kC, 10, 0}, {"CO", kC, 9, 0},     {"PHONE", kC, 13, 0},
    {"EXT", kC, 4, 0},    {"LMAIL", kD, 8, 0},  {"NOTES", kM, 10, 0},
    {"FAX", kC, 13, 0},   {"HOME", kC, 13, 0},  {"UDF", kC, 28, 0},
};

// CUST_NO is text, not a number, so the index on it sorts character by character: "10" comes
// before "9" unless the values are padded to equal length.
constexpr FieldDef kXInvoice[] = {
    {"INV_NO", kN, 8, 0},    {"INV_DATE", kD, 8, 0},   {"TOTAL", kN, 10, 2},
    {"BALANCE", kN, 10, 2},  {"DISCOUNTED", kN, 5, 2}, {"QUOTE_ONLY", kL, 1, 0},
    {"CHRG1", kL, 1, 0},     {"CHRG2", kL, 1, 0},      {"CHRGTAX", kL, 1, 0},
    {"SALESPER", kC, 10, 0}, {"NOTES", kM, 10, 0},     {"CNAME", kC, 30, 0},
    {"CCOMPANY", kC, 30, 0}, {"CUST_NO", kC, 5, 0},    {"PENALTY", kN, 8, 2},
    {"RTAX1", kN, 7, 3},     {"RTAX2", kN, 7, 3},      {"RCH1", kN, 8, 2},
    {"RCH2", kN, 7, 3},      {"LASTPAID", kD, 8, 0},   {"LASTAMT", kN, 10, 2},
};

constexpr FieldDef kSalesman[] = {
    {"STAFF", kC, 10, 0},    {"FROM_DATE", kD, 8, 0}, {"TO_DATE", kD, 8, 0},
    {"FROM_TIME", kC, 5, 0}, {"TO_TIME", kC, 5, 0},   {"AMOUNT", kN, 10, 2},
};

constexpr FieldDef kZTemp[] = {
    {"PLUREC", kC, 50, 0}, {"PLU", kC, 12, 0},       {"SELLPRICE", kN, 7, 2},
    {"QTYSOLD", kN, 8, 2}, {"SELLTOTAL", kN, 10, 2},
};

// PLU, SELLPRICE, QTYSOLD and SELLTOTAL have the same sizes as in kZTemp. There is no SUPPLIER
// field, so of the STATS.NTX keys only "class+prod" and "UPPER(class)+prod" can be built on this
// table.
constexpr FieldDef kZReport[] = {
    {"PLU", kC, 12, 0},       {"SELLPRICE", kN, 7, 2}, {"QTYSOLD", kN, 8, 2},
    {"CLASS", kC, 13, 0},     {"PROD", kC, 30, 0},     {"SIZE", kC, 6, 0},
    {"SELLTOTAL", kN, 10, 2},
};

// BASTOCK is 6 wide here against 5 in kInv, so a value from the inventory fits here, but one above
// 99999 would not fit back.
constexpr FieldDef kTemp[] = {
    {"PROD", kC, 30, 0},   {"PLU", kC, 12, 0},    {"CLASS", kC, 13, 0},
    {"SIZE", kC, 6, 0},    {"ONHAND", kN, 8, 2},  {"BASTOCK", kN, 6, 0},
    {"ONORDER", kN, 8, 2}, {"ADJCOST", kN, 7, 2}, {"UNITPRICE", kN, 7, 2},
    {"LOC", kC, 3, 0},
};

constexpr FieldDef kText[] = {{"LINE", kC, 220, 0}};

// The width equals that of SUPPLIER in kInv and kOrder, so a name picked from this list fits there
// uncut.
constexpr FieldDef kSuppl[] = {{"SUPPLIER", kC, 22, 0}};

// The help window's corners are screen rows and columns, two digits each.
constexpr FieldDef kHelp[] = {
    {"H_MOD", kC, 10, 0}, {"H_VAR", kC, 10, 0}, {"H_MEMO", kM, 10, 0}, {"HW_T", kN, 2, 0},
    {"HW_L", kN, 2, 0},   {"HW_B", kN, 2, 0},   {"HW_R", kN, 2, 0},
};

// The span only refers to one of the arrays above and copies nothing; those arrays have static
// storage, so it stays valid.
struct LayoutEntry {
  Layout layout;
  std::string_view name;
  std::span<const FieldDef> fields;
};

// A new layout needs its row at the same place as its value in the enum. The name is that of the
// layout and can differ from the file's: XINVOICE describes INVOICE.DBF.
constexpr LayoutEntry kLayouts[] = {
    {Layout::kCfg, "CFG", kCfg},
    {Layout::kRetLoc, "RETLOC", kRetLoc},
    {Layout::kInv, "INV", kInv},
    {Layout::kOrder, "ORDER", kOrder},
    {Layout::kClass, "CLASS", kClass},
    {Layout::kYrStruc, "YRSTRUC", kYrStruc},
    {Layout::kDeptSale, "DEPTSALE", kDeptSale},
    {Layout::kSalesLog, "SALESLOG", kSalesLog},
    {Layout::kClient, "CLIENT", kClient},
    {Layout::kXInvoice, "XINVOICE", kXInvoice},
    {Layout::kSalesman, "SALESMAN", kSalesman},
    {Layout::kZTemp, "ZTEMP", kZTemp},
    {Layout::kZReport, "ZREPORT", kZReport},
    {Layout::kTemp, "TEMP", kTemp},
    {Layout::kText, "TEXT", kText},
    {Layout::kSuppl, "SUPPL", kSuppl},
    {Layout::kHelp, "HELP", kHelp},
};
constexpr size_t kLayoutCount = std::size(kLayouts);

// Derives the list from kLayouts, so a new row shows up in AllLayouts without a second list to
// maintain.
constexpr std::array<Layout, kLayoutCount> MakeAllLayouts() {
  std::array<Layout, kLayoutCount> all{};
  for (size_t i = 0; i < kLayoutCount; ++i) all[i] = kLayouts[i].layout;
  return all;
}
constexpr std::array<Layout, kLayoutCount> kAllLayouts = MakeAllLayouts();

// Indexes without a bounds check, so the argument has to be a value that has a row in kLayouts.
const LayoutEntry& Entry(Layout layout) { return kLayouts[static_cast<size_t>(layout)]; }

// The table forms, made once on first use.
std::array<std::vector<table::Field>, kLayoutCount> MakeFields() {
  std::array<std::vector<table::Field>, kLayoutCount> all;
  for (size_t i = 0; i < kLayoutCount; ++i) {
    for (const FieldDef& d : kLayouts[i].fields) {
      // The names are copied into strings of their own. The vectors keep the row order of
      // kLayouts, which lets LayoutFields index them by enum value.
      all[i].push_back({std::string(d.name), d.type, d.width, d.decimals});
    }
  }
  return all;
}

}  // namespace

// The entries are listed in the order of the enum, so Entry() can index.
static_assert([] {
  // If the ORDER and CLASS rows changed places, row 3 would hold a value of 4 and compilation
  // would stop here. The loop sees existing rows only, so an enum value without a row is not
  // noticed.
  for (size_t i = 0; i < kLayoutCount; ++i) {
    if (static_cast<size_t>(kLayouts[i].layout) != i) return false;
  }
  return true;
}());

std::span<const Layout> AllLayouts() { return kAllLayouts; }

std::span<const FieldDef> LayoutDefs(Layout layout) { return Entry(layout).fields; }

const std::vector<table::Field>& LayoutFields(Layout layout) {
  // Initialised once even when several threads make the first call, and never deleted, so callers
  // may keep the returned reference.
  static const auto* const fields =
      new std::array<std::vector<table::Field>, kLayoutCount>(MakeFields());
  return (*fields)[static_cast<size_t>(layout)];
}

std::string_view LayoutName(Layout layout) { return Entry(layout).name; }

std::optional<Layout> LayoutByName(std::string_view name) {
  for (const LayoutEntry& e : kLayouts) {
    // Compares with the layout's name, not a file name: "xinvoice" is found, "INVOICE.DBF" is not.
    // LayoutOfFile is the lookup for files.
    if (table::EqualsIgnoringCase(e.name, name)) return e.layout;
  }
  return std::nullopt;
}

int FieldPosition(Layout layout, std::string_view name) {
  const std::span<const FieldDef> fields = LayoutDefs(layout);
  for (size_t i = 0; i < fields.size(); ++i) {
    // Counts from 1, which leaves 0 free to mean that the layout has no such field: "wk1" in kInv
    // gives 65. Table::FieldIndex counts from 0, so the two results are one apart for a table
    // stored in this layout.
    if (table::EqualsIgnoringCase(fields[i].name, name)) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool HasMemo(Layout layout) {
  for (const FieldDef& d : LayoutDefs(layout)) {
    // True for kInv, kClient, kXInvoice and kHelp, found from the definitions, so adding a memo
    // field needs no change here.
    if (d.type == value::Type::kMemo) return true;
  }
  return false;
}

}  // namespace vantor::data
