/*
 * Drives Area through a small item table in a scratch directory and checks the order in which
 * records are met, where seeks land, and what passes and transfers produce. The fixture creates an
 * empty table, Open attaches indexes and adds the items through the area itself, and the tests
 * read positions back with Walk and Current. The settings are shared with the area by pointer, so
 * a test flips a switch and the next call follows it without reopening. Items get their record
 * numbers in the order they are added, which many expected strings rely on.
 */
#include "platform/workarea/area.h"

#include <gtest/gtest.h>

#include "platform/expr/fake_table.h"
#include "platform/workarea/workarea_testing.h"
#include "testutil/status_testing.h"

namespace vantor::workarea {
namespace {

using testing::AddItem;
using testing::Current;
using testing::Day;
using testing::Item;
using testing::Num;
using testing::Text;
using testing::Walk;

class AreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_OK(table::Table::Create(items_, testing::ItemFields()));
  }

  // Opens the item table with `indexes`, adds `items` and goes to the top.
  void Open(const std::vector<IndexFile>& indexes, const std::vector<Item>& items) {
    ASSERT_OK(area_.Use(items_, indexes));
    for (const Item& item : items) ASSERT_OK(AddItem(area_, item));
    // Commit writes the last item, which is still pending because nothing has moved off it yet.
    ASSERT_OK(area_.Commit());
    ASSERT_OK(area_.GoTop());
  }

  // Drops the found result and passes on only the status, so a caller checks Found() or the
  // landing record itself.
  Status Seek(std::string_view text) {
    return area_.Seek(Text(std::string(text))).status();
  }

  // Declaration order matters: items_ is built from dir_, and area_ holds a pointer to settings_.
  // Destruction runs in reverse, so the area goes before both the settings and the directory.
  testing::ScratchDir dir_;
  std::string items_ = dir_ / "ITEMS.DBF";
  Settings settings_;
  Area area_{AreaOptions{.settings = &settings_}};
};

// Name, code and quantity on hand. Records are numbered 1 (pear) to 6 (banana), so name order
// visits 2, 6, 5, 4, 3, 1, and record order can be told apart from index order. The quantities add
// up to 19.
const std::vector<Item> kFruit = {
    {"pear", "1", "3"}, {"apple", "2", "5"},  {"fig", "3", "8"},
    {"date", "4", "0"}, {"cherry", "5", "1"}, {"banana", "6", "2"},
};

TEST_F(AreaTest, NavigationFollowsIndexOrderWithFilterAndHiddenDeleted) {
  Open({{dir_ / "prod", "prod"}}, kFruit);
  EXPECT_EQ(Walk(area_, "PROD"), "apple,banana,cherry,date,fig,pear");

  // GoTo takes a record number whatever the controlling order is.
  ASSERT_OK(area_.GoTo(3));  // fig
  ASSERT_OK(area_.Delete());
  settings_.show_deleted = false;
  EXPECT_EQ(Walk(area_, "PROD"), "apple,banana,cherry,date,pear");
  // This drops date, whose quantity is 0; fig is already hidden as deleted.
  ASSERT_OK(area_.SetFilter("onhand > 0"));
  EXPECT_EQ(Walk(area_, "PROD"), "apple,banana,cherry,pear");
  EXPECT_EQ(Walk(area_, "PROD", /*backward=*/true), "pear,cherry,banana,apple");

  // Past the last record: end of file; back from there: the last one shown.
  ASSERT_OK(area_.GoBottom());
  ASSERT_OK(area_.Skip(1));
  EXPECT_TRUE(area_.Eof());
  EXPECT_FALSE(area_.Bof());
  // End of file is one past the six stored records, hidden ones included.
  EXPECT_EQ(area_.RecNo(), 7);
  EXPECT_EQ(Current(area_, "PROD"), "<eof>");
  // Going back from end of file starts behind the last index entry, so a single step lands on
  // pear.
  ASSERT_OK(area_.Skip(-1));
  EXPECT_EQ(Current(area_, "PROD"), "pear");
  // Before the first record: stays on it with Bof().
  ASSERT_OK(area_.GoTop());
  // No entry precedes apple, so SkipIndexed goes to the top again and then sets the flag.
  ASSERT_OK(area_.Skip(-1));
  EXPECT_TRUE(area_.Bof());
  EXPECT_EQ(Current(area_, "PROD"), "apple");
  // Two steps from apple pass banana and reach cherry; a move that succeeds clears the
  // beginning-of-file flag.
  ASSERT_OK(area_.Skip(2));
  EXPECT_EQ(Current(area_, "PROD"), "cherry");
  EXPECT_FALSE(area_.Bof());

  // Record order keeps the filter and the deleted setting.
  ASSERT_OK(area_.SetOrder(0));
  // By record number: fig (3) is deleted and date (4) is filtered out.
  EXPECT_EQ(Walk(area_, "PROD"), "pear,apple,cherry,banana");
  ASSERT_OK(area_.SetOrder(1));

  // Nothing shown: both ends at once.
  ASSERT_OK(area_.SetFilter("onhand > 100"));
  ASSERT_OK(area_.GoTop());
  EXPECT_TRUE(area_.Eof());
  EXPECT_TRUE(area_.Bof());
  // GoBottom ends in the same state as GoTop when nothing is shown.
  ASSERT_OK(area_.GoBottom());
  EXPECT_TRUE(area_.Eof());
  EXPECT_TRUE(area_.Bof());
}

TEST_F(AreaTest, SeekOnCharacterKeyMatchesPrefixesUnlessPaddedOrExact) {
  Open({{dir_ / "alpha", "plu"}}, {{"a", "123"}, {"b", "124"}, {"c", "2"}, {"d", "ABC"}});
  struct Case {
    std::string_view search;
    bool exact, soft;
    bool found;
    std::string_view lands;
  };
  // The key is 12 characters wide. A short search value matches as a prefix, but one padded to the
  // full width, by the caller or by the exact switch, matches only the whole key. For "3" the next
  // higher key is "ABC", because digits sort before letters. An empty value is a prefix of the
  // first key and so matches it.
  const Case kCases[] = {
      {"12", false, false, true, "123"},
      {"12          ", false, false, false, "<eof>"},  // padded: only "12" itself
      {"12          ", false, true, false, "123"},     // soft: the next higher key
      {"12", true, false, false, "<eof>"},
      {"124", false, false, true, "124"},
      {"124", true, false, true, "124"},
      {"3", false, true, false, "ABC"},
      {"ZZZ", false, true, false, "<eof>"},  // soft, nothing higher
      {"", false, false, true, "123"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.search) + (c.exact ? " exact" : "") +
                 (c.soft ? " soft" : ""));
    // Both switches are set for each case, so none depends on the one before it.
    settings_.exact = c.exact;
    settings_.soft_seek = c.soft;
    auto found = area_.Seek(Text(std::string(c.search)));
    ASSERT_OK(found.status());
    EXPECT_EQ(*found, c.found);
    EXPECT_EQ(area_.Found(), c.found);
    EXPECT_EQ(Current(area_), c.lands);
    EXPECT_EQ(area_.Eof(), c.lands == "<eof>");
  }
  // A move clears Found().
  settings_ = {};
  ASSERT_OK(Seek("2"));
  EXPECT_TRUE(area_.Found());
  ASSERT_OK(area_.Skip(1));
  EXPECT_FALSE(area_.Found());

  // A hidden match is passed over for the next shown record with the key.
  ASSERT_OK(AddItem(area_, {"e", "123"}));  // record 5
  // Records 1 and 5 now share the key "123". The seek meets record 1 first, passes over it as
  // deleted, and still counts as found because record 5's key matches too.
  ASSERT_OK(area_.GoTo(1));
  ASSERT_OK(area_.Delete());
  settings_.show_deleted = false;
  ASSERT_OK(Seek("123"));
  EXPECT_TRUE(area_.Found());
  EXPECT_EQ(area_.RecNo(), 5);
}

TEST_F(AreaTest, NumericKeyOrdersByValueOfLeadingDigits) {
  Open({{dir_ / "code", "VAL(plu)"}},
       {{"a", "12AB"}, {"b", "ABC"}, {"c", "-5"}, {"d", "7"}, {"e", "120"}, {"f", "12"}});
  // Letters first read as 0; equal keys in record order.
  EXPECT_EQ(Walk(area_), "-5,ABC,7,12AB,12,120");
  EXPECT_EQ(Walk(area_, "PLU", /*backward=*/true), "120,12,12AB,7,ABC,-5");
  ASSERT_OK(area_.GoBottom());
  EXPECT_EQ(area_.KeyValue(), Num("120"));

  struct Case {
    std::string_view value;
    bool last, soft;
    bool found;
    std::string_view lands;
  };
  // For the doubled key 12, Seek lands on record 1 and SeekLast on record 6. No key is 8, so a
  // soft seek from either end goes on to the first 12, and a plain one ends at end of file.
  const Case kCases[] = {
      {"12", false, false, true, "12AB"}, {"12", true, false, true, "12"},
      {"0", false, false, true, "ABC"},   {"-5", false, false, true, "-5"},
      {"8", false, true, false, "12AB"},  {"8", false, false, false, "<eof>"},
      {"8", true, true, false, "12AB"},   {"500", false, true, false, "<eof>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.value) + (c.last ? " last" : "") +
                 (c.soft ? " soft" : ""));
    settings_.soft_seek = c.soft;
    auto found = c.last ? area_.SeekLast(Num(c.value)) : area_.Seek(Num(c.value));
    ASSERT_OK(found.status());
    EXPECT_EQ(*found, c.found);
    EXPECT_EQ(Current(area_), c.lands);
  }
  // A value of the wrong type, and a seek without an index, are refused.
  EXPECT_TRUE(area_.Seek(Text("12")).status().IsInvalidArgument());
  ASSERT_OK(area_.SetOrder(0));
  EXPECT_TRUE(area_.Seek(Num("12")).status().IsInvalidArgument());
  // Without a controlling index the key value is empty text, whatever type the last index had.
  EXPECT_EQ(area_.KeyValue(), Text(""));
}

TEST_F(AreaTest, DateAndDescendingKeysOrder) {
  using value::Value;
  const Value blank = Value::FromDate(value::Date());
  // The codes equal the record numbers, so the expected orders below can be read as record
  // numbers.
  Open({}, {{"b", "1", "2.5", Day(2024, 3, 1)},
            {"a", "2", "-1", blank},
            {"d", "3", "10", Day(1999, 12, 31)},
            {"c", "4", "0", Day(2024, 2, 29)}});
  struct Case {
    std::string_view key;
    std::string_view order;
  };
  // Quantities are 2.5, -1, 10 and 0 for records 1 to 4, so the descending order is 10, 2.5, 0,
  // -1, which is 3, 1, 4, 2.
  const Case kCases[] = {
      {"sold", "2,3,4,1"},             // blank date first
      {"descend(sold)", "1,4,3,2"},    // blank date last
      {"descend(onhand)", "3,1,4,2"},  // largest first, negatives last
      {"descend(prod)", "3,4,1,2"},
      {"dtos(sold)+prod", "2,3,4,1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    // Each round builds over the same file name, and the walk after it follows the new key.
    ASSERT_OK(area_.CreateIndex(dir_ / "temp", std::string(c.key)));
    EXPECT_EQ(Walk(area_), c.order);
  }
  // Built again on the plain date so that the seek below can take a date value.
  ASSERT_OK(area_.CreateIndex(dir_ / "temp", "sold"));
  auto found = area_.Seek(Day(2024, 2, 29));
  ASSERT_OK(found.status());
  EXPECT_TRUE(*found);
  EXPECT_EQ(Current(area_), "4");
  EXPECT_TRUE(area_.CreateIndex(dir_ / "temp", "notes").IsInvalidArgument());
  // An expression that breaks off after an operator is reported as a bad argument.
  EXPECT_TRUE(area_.CreateIndex(dir_ / "temp", "prod+").IsInvalidArgument());
}

TEST_F(AreaTest, RecordWhoseKeyChangesMovesAndNavigationGoesOnFromThere) {
  Open({{dir_ / "prod", "prod"}, {dir_ / "alpha", "plu"}},
       {{"apple", "1"}, {"banana", "2"}, {"cherry", "3"}, {"date", "4"}});
  ASSERT_OK(area_.GoTop());
  // The first record in order moves between cherry and date.
  ASSERT_OK(area_.Put("PROD", Text("coconut")));
  // Skip writes the change first and then goes on from the new place, so the next record is date,
  // not banana, which followed the old key.
  ASSERT_OK(area_.Skip(1));
  EXPECT_EQ(Current(area_, "PROD"), "date");
  ASSERT_OK(area_.Skip(-1));
  EXPECT_EQ(Current(area_, "PROD"), "coconut");
  ASSERT_OK(area_.Skip(-1));
  EXPECT_EQ(Current(area_, "PROD"), "cherry");
  EXPECT_EQ(Walk(area_, "PROD"), "banana,cherry,coconut,date");

  // A changed code is found under its new value at once; the old one is gone.
  ASSERT_OK(area_.SetOrder(2));
  ASSERT_OK(Seek("3"));
  ASSERT_OK(area_.Put("PLU", Text("9")));
  // The seek flushes the pending change before searching, so the old code has already left the
  // index.
  ASSERT_OK(Seek("3"));
  EXPECT_FALSE(area_.Found());
  ASSERT_OK(Seek("9"));
  EXPECT_EQ(Current(area_, "PROD"), "cherry");
  // A new record takes its place when it is left.
  ASSERT_OK(AddItem(area_, {"elder", "0"}));
  // Code "0" sorts before the others, so the step after it reaches "1".
  ASSERT_OK(area_.Skip(1));
  EXPECT_EQ(Current(area_), "1");
}

TEST_F(AreaTest, PassesVisitTheirScopeInOrder) {
  Open({{dir_ / "prod", "prod"}}, kFruit);
  // Quantities 3, 5, 8 and 2 meet the condition.
  auto count = area_.Count({.for_cond = *area_.Condition("onhand >= 2")});
  ASSERT_OK(count.status());
  EXPECT_EQ(*count, 4);
  // A lone numeric field takes the integer path in Sum; the compound expression below takes the
  // Decimal path.
  auto sum = area_.Sum("onhand");
  ASSERT_OK(sum.status());
  EXPECT_EQ(*sum, value::Decimal(19));
  sum = area_.Sum("onhand * 2 + 0.5", {.for_cond = *area_.Condition("onhand > 2")});
  ASSERT_OK(sum.status());
  // Quantities 3, 5 and 8 give 6.5 + 10.5 + 16.5 = 33.50.
  EXPECT_EQ(*sum, value::Decimal::FromScaled(3350, 2));
  EXPECT_TRUE(area_.Sum("prod").status().IsInvalidArgument());

  // While: from the current record, stopping at the first that fails.
  ASSERT_OK(Seek("b"));
  count = area_.Count(
      {.range = Scope::Range::kRest, .while_cond = *area_.Condition("prod < 'd'")});
  ASSERT_OK(count.status());
  EXPECT_EQ(*count, 2);  // banana, cherry
  // The pass stops on the record that failed the while condition and does not step past it.
  EXPECT_EQ(Current(area_, "PROD"), "date");
  ASSERT_OK(area_.GoTop());
  std::string seen;
  ASSERT_OK(area_.ForEach({.range = Scope::Range::kNext, .count = 3}, [&] {
    seen += Current(area_, "PROD") + ";";
    return Status::Ok();
  }));
  EXPECT_EQ(seen, "apple;banana;cherry;");

  // Deletes date (0) and cherry (1).
  ASSERT_OK(area_.DeleteAll({.for_cond = *area_.Condition("onhand < 2")}));
  settings_.show_deleted = false;
  EXPECT_EQ(Walk(area_, "PROD"), "apple,banana,fig,pear");
  // Deleted records must be shown again, or the pass below would never reach them to recall them.
  settings_.show_deleted = true;
  ASSERT_OK(area_.ForEach({}, [&] { return area_.Recall(); }));
  EXPECT_EQ(*area_.Count({.for_cond = *area_.Condition("deleted()")}), 0);
}

TEST_F(AreaTest, PassChangingTheControllingKeyVisitsEachRecordOnce) {
  Open({{dir_ / "prod", "prod"}}, kFruit);
  int visits = 0;
  // Every key moves to the end of the order, and "apple" lands in the
  // middle: each record must still be visited exactly once.
  ASSERT_OK(area_.ForEach({}, [&] {
    ++visits;
    auto prod = area_.Get("PROD");
    if (!prod.ok()) return prod.status();
    // The field value comes padded to its width. Without trimming it would not equal "apple", and
    // the added "z" would make it longer than the field.
    const std::string p = value::TrimRight(prod->text());
    return area_.Put("PROD", Text(p == "apple" ? "cz" : "z" + p));
  }));
  EXPECT_EQ(visits, 6);
  // "cz" ends up ahead of entries not yet visited when it was written, which is the case the
  // visited marks guard against.
  EXPECT_EQ(Walk(area_, "PROD"), "cz,zbanana,zcherry,zdate,zfig,zpear");
  EXPECT_TRUE(area_.Eof());
}

TEST_F(AreaTest, LocateAndContinueFindMatchesInOrder) {
  Open({{dir_ / "prod", "prod"}}, kFruit);
  auto found = area_.Locate("onhand > 2");
  ASSERT_OK(found.status());
  EXPECT_TRUE(*found);
  EXPECT_EQ(Current(area_, "PROD"), "apple");
  found = area_.Continue();
  EXPECT_TRUE(*found);
  EXPECT_EQ(Current(area_, "PROD"), "fig");
  found = area_.Continue();
  EXPECT_EQ(Current(area_, "PROD"), "pear");
  // The matches in name order were apple, fig and pear, so this call runs to end of file.
  found = area_.Continue();
  EXPECT_FALSE(*found);
  EXPECT_FALSE(area_.Found());
  EXPECT_TRUE(area_.Eof());
  // Text comparison follows the exact switch: "begins with" when it is off.
  ASSERT_OK(area_.Locate("prod = 'ch'").status());
  EXPECT_EQ(Current(area_, "PROD"), "cherry");
  settings_.exact = true;
  // With exact on, "ch" has to equal the whole name, so cherry no longer matches.
  EXPECT_FALSE(*area_.Locate("prod = 'ch'"));
  EXPECT_TRUE(area_.Locate("prod = ").status().IsInvalidArgument());
}

TEST_F(AreaTest, ConditionsSeeMemoryVariablesBehindFields) {
  expr::FakeTable vars;
  vars.Add("LIMIT", value::Type::kNumeric, 8, 2, Num("2"));
  // A variable with the same name as a field. If it won over the field, the filter below would
  // reject every record.
  vars.Add("PROD", value::Type::kChar, 10, 0, Text("shadowed"));
  Area area(AreaOptions{.settings = &settings_, .variables = {&vars, &vars}});
  ASSERT_OK(area.Use(items_));
  for (const Item& item : kFruit) ASSERT_OK(AddItem(area, item));
  ASSERT_OK(area.SetFilter("onhand > limit .and. prod <> 'shadowed'"));
  // No index is open, so the order is by record number; quantities 3, 5 and 8 exceed the limit of
  // 2.
  EXPECT_EQ(Walk(area, "PROD"), "pear,apple,fig");
  // The filter reads the variable at each evaluation, so the new limit applies without setting the
  // filter again.
  vars.Set("LIMIT", Num("4"));
  EXPECT_EQ(Walk(area, "PROD"), "apple,fig");
  ASSERT_OK(area.SetFilter(""));
  EXPECT_EQ(*area.Count(), 6);
}

TEST_F(AreaTest, CopiesFollowTheOrderFilterAndCondition) {
  Open({{dir_ / "prod", "prod"}}, kFruit);
  ASSERT_OK(area_.SetFilter("onhand > 0"));
  // The filter removes date (0) and the condition removes fig (8); the rest is written in name
  // order.
  ASSERT_OK(area_.CopyToDelimited(
      dir_ / "out.txt",
      {.fields = {"prod", "onhand"}, .condition = *area_.Condition("onhand < 8")}));
  EXPECT_EQ(testing::ReadFileBytes(dir_ / "out.txt"),
            "\"apple\",5.00\r\n\"banana\",2.00\r\n\"cherry\",1.00\r\n\"pear\",3.00\r\n");
  ASSERT_OK(area_.CopyToSdf(dir_ / "out.sdf", {.fields = {"plu", "prod"}}));
  // One line is 12 characters of code, 10 of name and the line end, 24 bytes in all.
  EXPECT_EQ(testing::ReadFileBytes(dir_ / "out.sdf").substr(0, 24),
            std::string("2           apple     \r\n"));

  ASSERT_OK(
      area_.CopyToTable(dir_ / "copy", {.condition = *area_.Condition("onhand >= 3")}));
  Area copy(AreaOptions{.settings = &settings_});
  ASSERT_OK(copy.Use(dir_ / "copy"));
  // The copy has no index, so this walk shows the order in which the records were written.
  EXPECT_EQ(Walk(copy, "PROD"), "apple,fig,pear");
  ASSERT_OK(copy.Close());

  // Appending keeps the area's indexes right.
  ASSERT_OK(area_.SetFilter(""));
  // The filter was cleared so that the walk below shows the whole table. Of the copied quantities
  // 5, 8 and 3, two exceed 4.
  auto appended = area_.AppendFrom(dir_ / "copy", "onhand > 4");
  ASSERT_OK(appended.status());
  EXPECT_EQ(*appended, 2);
  EXPECT_EQ(Walk(area_, "PROD"), "apple,apple,banana,cherry,date,fig,fig,pear");
  std::string report;
  EXPECT_OK(area_.CheckIndex(1, &report));
  EXPECT_TRUE(area_.AppendFrom(dir_ / "copy", "nosuch > 1").status().IsInvalidArgument());
}

}  // namespace
}  // namespace vantor::workarea
