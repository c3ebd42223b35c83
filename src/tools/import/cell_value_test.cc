/*
 * Runs CellValue over a table of cells, covering the character, numeric, date, logical and memo
 * types. Read turns each result into one string, the stored value or "!" and the reason, so that
 * accepted and refused cells share a table and one comparison. The rules come from the client
 * pictures and item form rules in core, or are left empty where only the field's own limits
 * matter.
 */
#include "tools/import/cell_value.h"

#include <gtest/gtest.h>

#include <string>

#include "core/client_pictures.h"
#include "core/item_buffer.h"
#include "data/layouts.h"
#include "testutil/status_testing.h"

namespace vantor::import {
namespace {

using value::Type;

// One name does for every field, since CellValue puts no field name into its reasons.
data::FieldDef Def(Type type, int width, int decimals = 0) {
  return {"F", type, width, decimals};
}

// Builds the rule from ItemFormRule as the importer does, so the cases meet the item form's own
// pictures and ranges.
FieldRule ItemRule(std::string_view field) {
  const auto rule = core::ItemFormRule(field);
  return {.picture = rule->picture, .range = rule->range};
}

// What CellValue makes of a cell: the value as stored text, or "!" and the
// reason.
std::string Read(const data::FieldDef& def, std::string_view cell,
                 const FieldRule& rule) {
  // A fixed day keeps the date cases independent of the day the test runs.
  Result<value::Value> v = CellValue(def, cell, rule, *value::Date::FromYmd(2026, 6, 1));
  if (!v.ok()) return "!" + v.status().message();
  switch (v->type()) {
    case Type::kNumeric:
      return v->number().ToString();
    case Type::kDate:
      return v->date().IsBlank() ? "blank" : v->date().DTOS();
    case Type::kLogical:
      return v->logical() ? "T" : "F";
    default:
      // Character and memo values come back untrimmed, so the expected text of a character field
      // includes its padding: "Cup   " for a width of 6.
      return v->text();
  }
}

TEST(CellValueTest, ChecksEachFieldAsItsFormDoes) {
  const FieldRule none;
  const FieldRule phone{.picture = core::kClientPhonePicture, .range = {}};
  const FieldRule name{.picture = core::kClientFirstNamePicture, .range = {}};
  struct Case {
    data::FieldDef def;
    std::string cell;
    FieldRule rule;
    std::string want;
  };
  // The order of the checks shows in the reasons: 10000 for PKG is refused for its width before
  // the range is looked at, while -1 for UNITPRICE fits the width and fails on the range.
  const Case cases[] = {
      {Def(Type::kChar, 6), "Cup  ", none, "Cup   "},
      {Def(Type::kChar, 6), "Saucers", none,
       "!7 characters, more than the 6 the field holds"},
      {Def(Type::kChar, 12), "ab-12", ItemRule("PLU"), "AB-12       "},
      {Def(Type::kChar, 9), "anne", name, "Anne     "},
      {Def(Type::kChar, 13), "(555)123-4567", phone, "(555)123-4567"},
      {Def(Type::kChar, 13), "555 123 4567", phone,
       "!does not fit the form (999)999-9999"},
      {Def(Type::kNumeric, 7, 2), " 12.5 ", ItemRule("UNITPRICE"), "12.5"},
      {Def(Type::kNumeric, 7, 2), "twelve", ItemRule("UNITPRICE"),
       "!\"twelve\" is not a number"},
      {Def(Type::kNumeric, 7, 2), "1.005", ItemRule("UNITPRICE"),
       "!1.005 has more than 2 decimals"},
      {Def(Type::kNumeric, 7, 2), "-1", ItemRule("UNITPRICE"),
       "!-1 is not between 0 and 9999.99"},
      {Def(Type::kNumeric, 7, 2), "123456", none,
       "!123456 is too wide for the field (7 characters)"},
      {Def(Type::kNumeric, 4), "10000", ItemRule("PKG"),
       "!10000 is too wide for the field (4 characters)"},
      {Def(Type::kNumeric, 8, 2), "-3.5", ItemRule("ONHAND"), "-3.5"},
      {Def(Type::kDate, 8), "2026-02-28", none, "20260228"},
      {Def(Type::kDate, 8), "", none, "blank"},
      {Def(Type::kDate, 8), "2026-02-30", none,
       "!\"2026-02-30\" is not a date (yyyy-mm-dd)"},
      {Def(Type::kLogical, 1), "yes", none, "T"},
      {Def(Type::kLogical, 1), "", none, "F"},
      {Def(Type::kLogical, 1), "maybe", none, "!\"maybe\" is not T/F or Y/N"},
      {Def(Type::kMemo, 10), "one\ntwo\r\nthree", none, "one\r\ntwo\r\nthree"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.def, c.cell, c.rule), c.want) << c.cell;
  }
}

}  // namespace
}  // namespace vantor::import
