/*
 * Checks the layout field lists from several sides, so that a slip in one long list shows up
 * somewhere. Field counts and chosen positions are compared with values written out here, the
 * inventory's runs with values built by rule, and every list with what table::NormaliseFields
 * makes of it. The last test covers lookups by name and the memo flag. Positions are 1-based in
 * FieldPosition and in the case table but 0-based when LayoutFields is indexed, so one field
 * appears under two numbers.
 */
#include "data/layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/table/dbf_format.h"
#include "testutil/status_testing.h"

namespace vantor::data {
namespace {

using value::Type;

TEST(LayoutsTest, FieldCounts) {
  struct Case {
    Layout layout;
    int fields;
  };
  const Case kCases[] = {
      {Layout::kCfg, 9},       {Layout::kRetLoc, 37},   {Layout::kInv, 133},
      {Layout::kOrder, 25},    {Layout::kClass, 2},     {Layout::kYrStruc, 18},
      {Layout::kDeptSale, 2},  {Layout::kSalesLog, 21}, {Layout::kClient, 18},
      {Layout::kXInvoice, 21}, {Layout::kSalesman, 6},  {Layout::kZTemp, 5},
      {Layout::kZReport, 7},   {Layout::kTemp, 10},     {Layout::kText, 1},
      {Layout::kSuppl, 1},     {Layout::kHelp, 7},
  };
  // A layout added to AllLayouts without a row above stops the test here instead of going
  // uncounted.
  ASSERT_EQ(std::size(kCases), AllLayouts().size());
  for (const Case& c : kCases) {
    SCOPED_TRACE(LayoutName(c.layout));
    // The declared list and the table fields made from it are counted separately, so a field lost
    // in the conversion is noticed.
    EXPECT_EQ(static_cast<int>(LayoutDefs(c.layout).size()), c.fields);
    EXPECT_EQ(static_cast<int>(LayoutFields(c.layout).size()), c.fields);
  }
  // Ties the constant to the list: if a field is added and the constant stays, inventories would
  // be judged old or current by the wrong count.
  EXPECT_EQ(static_cast<int>(LayoutDefs(Layout::kInv).size()), kInventoryFieldCount);
}

// The positions other parts of the program read fields by, and the fields
// the upgrades tell old layouts by.
TEST(LayoutsTest, FieldsAtFixedPositions) {
  struct Case {
    Layout layout;
    int position;
    table::Field field;
  };
  const Case kCases[] = {
      {Layout::kCfg, 1, {"USERNAM", Type::kChar, 10, 0}},
      {Layout::kCfg, 2, {"P_WORD", Type::kChar, kPasswordFieldWidth, 0}},
      {Layout::kCfg, 8, {"P_COMPRESS", Type::kChar, 70, 0}},
      {Layout::kCfg, 9, {"P_RESET", Type::kChar, 70, 0}},
      {Layout::kRetLoc, 2, {"LOCLINE1", Type::kChar, 70, 0}},
      {Layout::kRetLoc, 6, {"LOCLINE5", Type::kChar, 70, 0}},
      {Layout::kRetLoc, 10, {"TAX1", Type::kNumeric, 6, 3}},
      {Layout::kRetLoc, 21, {"EXITOT", Type::kLogical, 1, 0}},
      {Layout::kRetLoc, 22, {"INVOICE", Type::kNumeric, 8, 0}},
      {Layout::kRetLoc, 36, {"CDTRIGGER", Type::kLogical, 1, 0}},
      {Layout::kRetLoc, 37, {"CDREPEAT", Type::kNumeric, 3, 0}},
      {Layout::kInv, 1, {"PROD", Type::kChar, 30, 0}},
      {Layout::kInv, 10, {"LASTUPD", Type::kDate, 8, 0}},
      {Layout::kInv, 24, {"SEPRO", Type::kNumeric, 6, 0}},
      {Layout::kInv, 36, {"SEPACT", Type::kNumeric, 8, 2}},
      {Layout::kInv, 46, {"YTDTOTAL", Type::kNumeric, 9, 2}},
      {Layout::kInv, 47, {"YTDGROSS", Type::kNumeric, 10, 2}},
      {Layout::kInv, 48, {"PRTFLAG", Type::kLogical, 1, 0}},
      {Layout::kInv, 61, {"STOCKAD", Type::kNumeric, 8, 2}},
      {Layout::kInv, 64, {"NOTES", Type::kMemo, 10, 0}},
      {Layout::kInv, 118, {"YTD4", Type::kNumeric, 8, 2}},
      {Layout::kInv, 125, {"PRICE7", Type::kNumeric, 7, 2}},
      {Layout::kInv, 128, {"ADJCOST", Type::kNumeric, 7, 2}},
      {Layout::kInv, 132, {"TAXABLE", Type::kLogical, 1, 0}},
      {Layout::kInv, 133, {"TILLDESCR", Type::kChar, 15, 0}},
      {Layout::kOrder, 25, {"VENDCODE", Type::kChar, 12, 0}},
      {Layout::kYrStruc, 18, {"AVPRICE", Type::kNumeric, 7, 2}},
      {Layout::kSalesLog, 21, {"NOTAXSALE", Type::kNumeric, 9, 2}},
      {Layout::kClient, 10, {"PCODE", Type::kChar, 10, 0}},
      {Layout::kClient, 15, {"NOTES", Type::kMemo, 10, 0}},
      {Layout::kClient, 18, {"UDF", Type::kChar, 28, 0}},
      {Layout::kXInvoice, 11, {"NOTES", Type::kMemo, 10, 0}},
      {Layout::kXInvoice, 21, {"LASTAMT", Type::kNumeric, 10, 2}},
      {Layout::kText, 1, {"LINE", Type::kChar, 220, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(LayoutName(c.layout)) + " " + c.field.name);
    // Checked in both directions: SEPRO, position 24, must be the element at index 23, and looking
    // up "SEPRO" must give 24 again. The lookup also fails if an earlier field has the same name.
    EXPECT_EQ(LayoutFields(c.layout)[static_cast<size_t>(c.position - 1)], c.field);
    EXPECT_EQ(FieldPosition(c.layout, c.field.name), c.position);
  }
}

// The monthly and weekly runs of the inventory, generated here by their
// rule rather than copied.
TEST(LayoutsTest, InventoryMonthAndWeekRuns) {
  const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const auto& inv = LayoutFields(Layout::kInv);
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(kMonths[m]);
    // September breaks the rule: its field is SEPRO, with one P, not SEPPRO.
    const std::string pro = m == 8 ? "SEPRO" : std::string(kMonths[m]) + "PRO";
    // Three runs of twelve: PRO at positions 16 to 27, ACT at 28 to 39 and LST at 49 to 60.
    // September (m = 8) gives index 15 + 8 = 23, position 24 for SEPRO, as in the table of fixed
    // positions.
    EXPECT_EQ(inv[static_cast<size_t>(15 + m)],
              (table::Field{pro, Type::kNumeric, 6, 0}));
    EXPECT_EQ(inv[static_cast<size_t>(27 + m)],
              (table::Field{std::string(kMonths[m]) + "ACT", Type::kNumeric, 8, 2}));
    EXPECT_EQ(inv[static_cast<size_t>(48 + m)],
              (table::Field{std::string(kMonths[m]) + "LST", Type::kNumeric, 8, 2}));
  }
  // WK1 is at position 65, right after NOTES at 64, and WK53 at 117, right before YTD4 at 118.
  // Index 63 + n is the same field as position 64 + n.
  for (int n = 1; n <= 53; ++n) {
    EXPECT_EQ(FieldPosition(Layout::kInv, "WK" + std::to_string(n)), 64 + n);
    EXPECT_EQ(inv[static_cast<size_t>(63 + n)].width, 8);
  }
  // These fields are found by name, so only their type, width and decimals are checked here; of
  // their places, just YTD4 and PRICE7 are fixed above.
  for (int slot = 1; slot <= 7; ++slot) {
    SCOPED_TRACE(slot);
    const auto& ytd = inv[static_cast<size_t>(
        FieldPosition(Layout::kInv, "YTD" + std::to_string(slot)) - 1)];
    const auto& price = inv[static_cast<size_t>(
        FieldPosition(Layout::kInv, "PRICE" + std::to_string(slot)) - 1)];
    EXPECT_EQ(ytd, (table::Field{"YTD" + std::to_string(slot), Type::kNumeric, 8, 2}));
    EXPECT_EQ(price,
              (table::Field{"PRICE" + std::to_string(slot), Type::kNumeric, 7, 2}));
  }
}

// Every layout is a valid dBASE field list as it stands: stored names,
// widths within the limits, no duplicates, D/L/M at their fixed widths.
TEST(LayoutsTest, EveryLayoutIsAValidTable) {
  for (Layout l : AllLayouts()) {
    SCOPED_TRACE(LayoutName(l));
    const auto& fields = LayoutFields(l);
    auto normalised = table::NormaliseFields(fields);
    // Must hold before the next line reads the value of the result.
    ASSERT_OK(normalised.status());
    // Equality means that normalising changes nothing, so a table made from the list has the very
    // fields the program looks up.
    EXPECT_EQ(*normalised, fields);
    // The count starts at 1 for the deletion mark in front of the fields: TEXT, with its single
    // field of 220, has records of 221 bytes.
    int record = 1;  // dBASE III+ readers take records of up to 4000 bytes
    for (const auto& f : fields) record += f.width;
    EXPECT_LE(record, 4000);
  }
}

TEST(LayoutsTest, NamesAndMemos) {
  std::set<std::string_view> names;
  for (Layout l : AllLayouts()) {
    SCOPED_TRACE(LayoutName(l));
    // The insert reports false for a name already seen, so two layouts sharing a name fail here.
    EXPECT_TRUE(names.insert(LayoutName(l)).second);
    EXPECT_EQ(LayoutByName(LayoutName(l)), l);
    // Worked out again from the field types, so HasMemo cannot drift from the lists when a memo
    // field is added or dropped.
    bool memo = false;
    for (const auto& f : LayoutFields(l)) memo = memo || f.type == Type::kMemo;
    EXPECT_EQ(HasMemo(l), memo);
  }
  EXPECT_EQ(LayoutByName("xinvoice"), Layout::kXInvoice);
  // INVOICE is the name of the table file; the layout is called XINVOICE, and file names are not
  // accepted in its place.
  EXPECT_EQ(LayoutByName("INVOICE"), std::nullopt);
  EXPECT_EQ(LayoutByName(""), std::nullopt);
  EXPECT_TRUE(HasMemo(Layout::kInv));
  EXPECT_TRUE(HasMemo(Layout::kClient));
  EXPECT_TRUE(HasMemo(Layout::kXInvoice));
  EXPECT_FALSE(HasMemo(Layout::kCfg));
  EXPECT_EQ(FieldPosition(Layout::kInv, "no_such"), 0);
  EXPECT_EQ(FieldPosition(Layout::kInv, "lastupd"), 10);
}

}  // namespace
}  // namespace vantor::data
