#include "platform/browser/area_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/browser/browser.h"
#include "platform/table/table.h"
#include "platform/table/table_testing.h"
#include "platform/value/text.h"
#include "platform/widgets/widgets_testing.h"
#include "platform/workarea/area.h"
#include "platform/workarea/workarea_testing.h"
#include "testutil/status_testing.h"

namespace vantor::browser {
namespace {

namespace key = term::key;
using term::Key;
using widgets::TestScreen;
using workarea::Area;
using workarea::AreaOptions;
using workarea::Settings;
using workarea::testing::AddItem;
using workarea::testing::Day;
using workarea::testing::Item;
using workarea::testing::Num;
using workarea::testing::Text;

// Rows 3 to 12 over the full width: heading row 3, separator row 4, eight
// data rows 5 to 12.
constexpr int kTop = 3;
constexpr int kLeft = 1;
constexpr int kBottom = 12;
constexpr int kRight = 78;
constexpr int kDataTop = 5;
constexpr int kDataRows = 8;

// The item table of the work-area tests (PROD C10, PLU C12, ONHAND N8.2,
// SOLD D, FLAG L, NOTES M) with an index on PROD controlling.
class AreaSourceTest : public ::testing::Test {
 protected:
  static AreaOptions Options(const Settings* settings, table::Env* env) {
    AreaOptions options;
    options.settings = settings;
    options.open.env = env;
    options.open.today = *value::Date::FromYmd(2024, 1, 15);
    return options;
  }

  void SetUp() override {
    ASSERT_OK(table::Table::Create(path_, workarea::testing::ItemFields()));
  }

  // Opens the table after appending `items`, marks records `deleted`, and
  // stands on the first record.
  void Fill(const std::vector<Item>& items, const std::vector<int64_t>& deleted = {}) {
    ASSERT_OK(area_.Use(path_, {{dir_ / "NAME", "PROD"}}));
    for (const Item& item : items) ASSERT_OK(AddItem(area_, item));
    for (int64_t r : deleted) {
      ASSERT_OK(area_.GoTo(r));
      ASSERT_OK(area_.Delete());
    }
    ASSERT_OK(area_.Commit());
    ASSERT_OK(area_.GoTop());
  }

  // PROD "ITEM<nn>" scrambled against the record order, record r hidden
  // by the filter when r is a multiple of 5 (ONHAND 0) and marked deleted
  // when a multiple of 7. Returns the records in view in name order.
  std::vector<int64_t> FillScrambled(int records) {
    std::vector<Item> items;
    std::vector<int64_t> deleted;
    std::vector<std::pair<std::string, int64_t>> names;
    for (int r = 1; r <= records; ++r) {
      const std::string n = std::to_string((r * 17) % 41);
      const std::string prod = "ITEM" + std::string(2 - n.size(), '0') + n;
      items.push_back({prod, "P" + std::to_string(r), r % 5 == 0 ? "0" : "1"});
      if (r % 7 == 0) deleted.push_back(r);
      if (r % 5 != 0 && r % 7 != 0) names.emplace_back(prod, r);
    }
    Fill(items, deleted);
    settings_.show_deleted = false;
    EXPECT_OK(area_.SetFilter("ONHAND > 0"));
    EXPECT_OK(area_.GoTop());
    std::sort(names.begin(), names.end());
    std::vector<int64_t> in_view;
    for (const auto& [name, r] : names) in_view.push_back(r);
    return in_view;
  }

  std::vector<Column> Columns(AreaSource& src) {
    std::vector<Column> columns;
    auto add = [&](Result<Column> c) {
      EXPECT_OK(c.status());
      if (c.ok()) columns.push_back(std::move(*c));
    };
    add(src.FieldColumn("prod", "ITEM", "!!!!!!!!!!"));
    add(src.FieldColumn("PLU", "CODE"));
    add(src.FieldColumn("ONHAND", "ONHAND", "999999.99"));
    add(src.FieldColumn("SOLD", "SOLD"));
    add(src.FieldColumn("FLAG", "FLAG"));
    add(src.FieldColumn("NOTES", "NOTES"));
    add(src.ExpressionColumn("ONHAND * 2", "DOUBLE"));
    return columns;
  }

  Browser& Make() {
    browser_.reset();
    source_ = std::make_unique<AreaSource>(area_);
    browser_ =
        std::make_unique<Browser>(*source_, Columns(*source_),
                                  BrowserOptions{.top = kTop,
                                                 .left = kLeft,
                                                 .bottom = kBottom,
                                                 .right = kRight,
                                                 .heading_separator = Utf8ToCp437("═╤═"),
                                                 .column_separator = Utf8ToCp437(" │ "),
                                                 .procedure = "T_BRWS"});
    return *browser_;
  }

  // Runs the browser over `keys`: Enter and characters edit the cell,
  // everything else moves.
  Key Run(std::string_view keys) {
    screen_.Keys(keys);
    if (!browser_) Make();
    return browser_->Run(screen_.ctx, [this](Browser& b, const KeyEvent& e) {
      if (e.key == key::kEnter || term::IsCharKey(e.key)) {
        last_edit_ = b.EditCell(screen_.ctx, e.key);
        return Action::kSkip;
      }
      return Action::kContinue;
    });
  }

  std::string Row(int screen_row) const { return screen_.grid.RowText(screen_row); }
  // The trimmed name on data row i (from 0).
  std::string ProdOnRow(int i) const {
    return value::TrimRight(screen_.Cells(kDataTop + i, kLeft, 10));
  }
  // Field `name` of record `recno` as the file holds it, the area closed.
  std::string FromFile(int64_t recno, const std::string& name) {
    EXPECT_OK(area_.Close());
    table::OpenOptions read_only;
    read_only.read_only = true;
    auto t = table::Table::Open(path_, read_only);
    EXPECT_OK(t.status());
    if (!t.ok()) return "";
    EXPECT_OK((*t)->GoTo(recno));
    auto v = (*t)->Get(name);
    EXPECT_OK(v.status());
    if (!v.ok()) return "";
    return v->IsText() ? value::TrimRight(v->text()) : v->number().ToString();
  }

  vantor::testing::ScratchDir dir_;
  std::string path_ = dir_ / "ITEMS.DBF";
  Settings settings_;
  table::testing::FaultyEnv env_;  // writes fail once told to
  Area area_{Options(&settings_, &env_)};
  TestScreen screen_;
  std::unique_ptr<AreaSource> source_;
  std::unique_ptr<Browser> browser_;
  EditResult last_edit_;
};

// Five items; in name order APPLE(2) BANANA(4) CHERRY(5) FIG(3) PEAR(1).
// BANANA has nothing on hand (hidden by the filter), FIG is marked deleted.
const std::vector<Item> kFruit = {
    {"PEAR", "P1", "3.5", Day(2024, 1, 15), true},
    {"APPLE", "A1", "12", Day(2023, 12, 31), false},
    {"FIG", "F1", "2"},
    {"BANANA", "B1", "0"},
    {"CHERRY", "C1", "-1.25"},
};

TEST_F(AreaSourceTest, ShowsTheTableInIndexOrderFilteredWithoutDeleted) {
  Fill(kFruit, {3});
  settings_.show_deleted = false;
  ASSERT_OK(area_.SetFilter("ONHAND <> 0"));
  ASSERT_OK(area_.GoTop());
  Browser& b = Make();
  b.PaintAll(screen_.ctx);
  const std::vector<std::string> want = {
      " ITEM         CODE           ONHAND     SOLD       FLAG   NOTES   DOUBLE",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one row in two pieces
      " ═══════════╤══════════════╤══════════╤══════════╤══════╤═══════╤═══════════"
      "═══",
      " APPLE      │ A1           │    12.00 │ 23.12.31 │ F    │ Memo  │      24.00",
      " CHERRY     │ C1           │    -1.25 │   .  .   │ F    │ Memo  │      -2.50",
      " PEAR       │ P1           │     3.50 │ 24.01.15 │ T    │ Memo  │       7.00",
      "            │              │          │          │      │       │",
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Row(kTop + static_cast<int>(i)), want[i]);
  }
  EXPECT_EQ(b.record(), 2);
  EXPECT_EQ(screen_.Attr(kDataTop, kLeft), screen_.colour.enhanced());
  EXPECT_OK(source_->status());

  // Shown again, the deleted record takes its place in the order.
  settings_.show_deleted = true;
  ASSERT_TRUE(source_->GoTo(b.record()));
  b.RefreshAll();
  b.PaintAll(screen_.ctx);
  EXPECT_EQ(ProdOnRow(2), "FIG");
  EXPECT_EQ(ProdOnRow(3), "PEAR");
}

// The source contract over a real table: records 4 (filtered) and 3
// (deleted) are out of view, so the view is APPLE(2) CHERRY(5) PEAR(1).
TEST_F(AreaSourceTest, SkipCountsRecordsInViewAndStopsOnTheEnds) {
  Fill(kFruit, {3});
  settings_.show_deleted = false;
  ASSERT_OK(area_.SetFilter("ONHAND <> 0"));
  AreaSource src(area_);
  constexpr int64_t kTopRec = -1, kBottomRec = -2, kEnd = -3;
  struct Case {
    int64_t start;  // a record number, or kTopRec / kBottomRec / kEnd
    int64_t n;
    int64_t moved, recno;
    bool bof;
  };
  const Case kCases[] = {
      {kTopRec, 1, 1, 5, false},
      {kTopRec, 5, 2, 1, false},  // stops on the last record
      {kTopRec, -1, 0, 2, true},
      {kBottomRec, 1, 0, 1, false},
      {kBottomRec, -5, -2, 2, true},
      {kBottomRec, 0, 0, 1, false},
      // From records out of view, counted from where they stand.
      {4, 1, 1, 5, false},
      {4, -1, -1, 2, false},
      {4, -2, -1, 2, true},
      {3, 1, 1, 1, false},
      {3, 2, 1, 1, false},
      {3, -3, -2, 2, true},
      // Back from the end of the table.
      {kEnd, -1, -1, 1, false},
      {kEnd, -3, -3, 2, false},
      {kEnd, -4, -3, 2, true},
      {kEnd, 1, 0, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.start << " skip " << c.n);
    if (c.start == kTopRec) {
      src.GoTop();
    } else if (c.start == kBottomRec) {
      src.GoBottom();
    } else if (c.start == kEnd) {
      ASSERT_OK(area_.GoTo(0));
      ASSERT_TRUE(src.Eof());
    } else {
      ASSERT_TRUE(src.GoTo(c.start));
    }
    EXPECT_EQ(src.Skip(c.n), c.moved);
    EXPECT_EQ(src.RecNo(), c.recno);
    EXPECT_EQ(area_.RecNo(), c.recno == 0 ? area_.RecCount() + 1 : c.recno);
    // A forward move from the end leaves Bof() as it was.
    if (c.start != kEnd || c.n < 0) {
      EXPECT_EQ(src.Bof(), c.bof);
    }
  }
  EXPECT_OK(src.status());

  // In view, and the key of the order.
  struct View {
    int64_t recno;
    bool in_view;
    std::string key;
  };
  const View kViews[] = {{1, true, "PEAR      "},
                         {3, false, "FIG       "},
                         {4, false, "BANANA    "},
                         {5, true, "CHERRY    "}};
  for (const View& v : kViews) {
    SCOPED_TRACE(v.recno);
    ASSERT_TRUE(src.GoTo(v.recno));
    EXPECT_EQ(src.InView(), v.in_view);
    EXPECT_EQ(src.OrderKey(), v.key);
  }
  EXPECT_FALSE(src.GoTo(0));
  EXPECT_FALSE(src.GoTo(6));
  EXPECT_EQ(src.RecNo(), 5);  // nothing moved
  ASSERT_OK(area_.SetOrder(0));
  EXPECT_EQ(src.OrderKey(), "");
  src.GoTop();
  EXPECT_EQ(src.RecNo(), 1);  // record order
  EXPECT_EQ(src.Skip(1), 1);
  EXPECT_EQ(src.RecNo(), 2);
}

TEST_F(AreaSourceTest, MovementKeysAcrossTheTable) {
  const std::vector<int64_t> in_view = FillScrambled(40);
  ASSERT_EQ(in_view.size(), 28u);  // 12 hidden
  struct Case {
    std::string_view keys;
    size_t at;  // position of the current record in view
    int row;
    int column = 1;
  };
  const Case kCases[] = {
      {"", 0, 1},
      {"Up", 0, 1},
      {"Down", 1, 2},
      {"Down Down Down Down Down Down Down Down Down", 9, 8},
      {"PgDn", 8, 1},
      {"Down Down PgDn", 10, 3},
      {"Down Down PgDn PgUp", 2, 3},
      {"PgDn PgDn PgDn", 24, 5},  // a full last screen
      {"PgDn PgDn PgDn PgDn", 27, 8},
      {"PgDn PgDn PgDn PgDn PgDn", 27, 8},
      {"Ctrl-PgDn", 27, 8},
      {"Ctrl-PgDn Down", 27, 8},
      {"Ctrl-PgDn Up Up PgUp", 17, 6},
      {"Ctrl-PgDn PgUp PgUp PgUp PgUp", 0, 1},
      {"Ctrl-PgDn Ctrl-PgUp", 0, 1},
      {"End", 0, 1, 7},
      {"End Home", 0, 1, 1},
      {"PgDn Right Right End Down Home", 9, 2, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ASSERT_OK(area_.GoTop());
    browser_.reset();
    Browser& b = Make();
    EXPECT_EQ(Run(c.keys), key::kEof);
    EXPECT_EQ(b.record(), in_view[c.at]);
    EXPECT_EQ(b.row(), c.row);
    EXPECT_EQ(b.column(), c.column);
    EXPECT_EQ(area_.RecNo(), b.record());
    // The screen shows consecutive records in view around the current one.
    const size_t first = c.at - static_cast<size_t>(c.row - 1);
    for (int i = 0; i < kDataRows; ++i) {
      SCOPED_TRACE(i);
      ASSERT_LT(first + static_cast<size_t>(i), in_view.size());
      ASSERT_TRUE(area_.GoTo(in_view[first + static_cast<size_t>(i)]).ok());
      EXPECT_EQ(ProdOnRow(i), value::TrimRight(area_.Get("PROD")->text()));
    }
    EXPECT_OK(source_->status());
  }
}

TEST_F(AreaSourceTest, EditingACellWritesTheFile) {
  Fill(kFruit);
  // ONHAND of APPLE, the first row: typed digits replace the number.
  Run("Right Right '25' Enter");
  EXPECT_TRUE(last_edit_.changed);
  EXPECT_FALSE(last_edit_.order_changed);
  EXPECT_OK(last_edit_.status);
  EXPECT_EQ(screen_.Cells(kDataTop, 29, 8), "   25.00");
  EXPECT_EQ(area_.table().Changed(), false);  // already written
  EXPECT_EQ(FromFile(2, "ONHAND"), "25");
}

TEST_F(AreaSourceTest, RecordEditedOutOfTheViewGivesWayToTheNext) {
  Fill(kFruit);
  ASSERT_OK(area_.SetFilter("ONHAND > 0"));  // APPLE, FIG, PEAR
  ASSERT_OK(area_.GoTop());
  Run("Right Right '0' Enter");
  EXPECT_TRUE(last_edit_.changed);
  EXPECT_FALSE(last_edit_.order_changed);
  ASSERT_NE(browser_, nullptr);
  EXPECT_EQ(browser_->record(), 3);
  EXPECT_EQ(ProdOnRow(0), "FIG");
  EXPECT_EQ(ProdOnRow(1), "PEAR");
  EXPECT_EQ(ProdOnRow(2), "");
  EXPECT_EQ(FromFile(2, "ONHAND"), "0");
}

TEST_F(AreaSourceTest, ChangingTheKeyMovesTheRow) {
  Fill(kFruit);
  // BANANA (second row) becomes ZUCCHINI: it moves to the end of the order.
  Run("Down 'ZUCCHINI' Enter");
  EXPECT_TRUE(last_edit_.changed);
  EXPECT_TRUE(last_edit_.order_changed);
  ASSERT_NE(browser_, nullptr);
  EXPECT_EQ(browser_->record(), 4);
  EXPECT_EQ(source_->OrderKey(), "ZUCCHINI  ");
  const std::vector<std::string> want = {"APPLE", "CHERRY", "FIG", "PEAR", "ZUCCHINI"};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ProdOnRow(static_cast<int>(i)), want[i]);
  }
  EXPECT_EQ(browser_->row(), 5);
  std::string report;
  EXPECT_OK(area_.CheckIndex(1, &report));
  // Moving on from the new place.
  Run("Up");
  EXPECT_EQ(browser_->record(), 1);
  EXPECT_EQ(FromFile(4, "PROD"), "ZUCCHINI");
}

TEST_F(AreaSourceTest, RefusedValueLeavesTheRecordAsItWas) {
  Fill(kFruit);
  // 123456.00 does not fit ONHAND (N 8.2).
  Run("Right Right '123456' Enter");
  EXPECT_TRUE(last_edit_.edited);
  EXPECT_FALSE(last_edit_.changed);
  EXPECT_TRUE(last_edit_.status.IsInvalidArgument()) << last_edit_.status.ToString();
  EXPECT_EQ(screen_.Cells(kDataTop, 29, 8), "   12.00");
  EXPECT_FALSE(area_.table().Changed());
  EXPECT_EQ(FromFile(2, "ONHAND"), "12");
}

TEST_F(AreaSourceTest, FailedWriteLeavesTheRecordAsTheFileHoldsIt) {
  Fill(kFruit);
  env_.fail_after_bytes = env_.written;
  Run("Right Right '25' Enter");
  EXPECT_TRUE(last_edit_.edited);
  EXPECT_FALSE(last_edit_.changed);
  EXPECT_TRUE(last_edit_.status.IsIOError()) << last_edit_.status.ToString();
  EXPECT_FALSE(area_.table().Changed());
  EXPECT_EQ(area_.Get("ONHAND")->number().ToString(), "12");
  EXPECT_EQ(screen_.Cells(kDataTop, 29, 8), "   12.00");
  std::string report;
  EXPECT_OK(area_.CheckIndex(1, &report));
  env_.fail_after_bytes = -1;
  EXPECT_EQ(FromFile(2, "ONHAND"), "12");
}

TEST_F(AreaSourceTest, EmptyViewShowsEmpty) {
  struct Case {
    std::string_view name;
    std::vector<Item> items;
    std::string filter;
  };
  const Case kCases[] = {
      {"no records", {}, ""},
      {"every record filtered", kFruit, "ONHAND > 100"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_OK(table::Table::Create(path_, workarea::testing::ItemFields()));
    Fill(c.items);
    ASSERT_OK(area_.SetFilter(c.filter));
    ASSERT_OK(area_.GoTop());
    browser_.reset();
    Browser& b = Make();
    EXPECT_EQ(Run("Down PgDn Ctrl-PgDn Up PgUp Right Enter 'x'"), key::kEof);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.record(), 0);
    EXPECT_FALSE(last_edit_.edited);
    EXPECT_TRUE(source_->Eof());
    EXPECT_EQ(source_->Skip(-1), 0);
    EXPECT_TRUE(source_->Bof());
    EXPECT_EQ(Row(kTop),
              " ITEM         CODE           ONHAND     SOLD       FLAG   NOTES   DOUBLE");
    for (int i = 0; i < kDataRows; ++i) {
      EXPECT_EQ(Row(kDataTop + i),
                "            │              │          │          │      │       │");
    }
    for (int x = kLeft; x <= kRight; ++x) {
      EXPECT_EQ(screen_.Attr(kDataTop, x), screen_.colour.standard());
    }
    EXPECT_OK(source_->status());
    ASSERT_OK(area_.Close());
  }
}

TEST_F(AreaSourceTest, ReadFailureEndsTheViewAndIsKept) {
  Fill(kFruit);
  // The filter cannot read CHERRY (record 5), third in name order.
  area_.SetFilter(table::Predicate([this]() -> Result<bool> {
    if (area_.RecNo() == 5) return Status::IOError("record 5 could not be read");
    return true;
  }));
  ASSERT_OK(area_.GoTop());
  Browser& b = Make();
  b.PaintAll(screen_.ctx);
  EXPECT_EQ(ProdOnRow(0), "APPLE");
  EXPECT_EQ(ProdOnRow(1), "BANANA");
  EXPECT_EQ(ProdOnRow(2), "");
  EXPECT_TRUE(source_->status().IsIOError()) << source_->status().ToString();
  source_->ClearStatus();
  Run("Down Down");
  EXPECT_EQ(b.record(), 4);  // stays on the last record it could read
  EXPECT_TRUE(b.hit_bottom());
  EXPECT_TRUE(source_->status().IsIOError());
  EXPECT_EQ(area_.RecNo(), 4);
}

TEST_F(AreaSourceTest, ColumnsThatCannotBeMade) {
  Fill(kFruit);
  AreaSource src(area_);
  EXPECT_TRUE(src.FieldColumn("NOPE", "X").status().IsNotFound());
  const Status bad = src.ExpressionColumn("PLU +", "X").status();
  EXPECT_TRUE(bad.IsInvalidArgument());
  EXPECT_NE(bad.message().find("expr:1:"), std::string::npos) << bad.ToString();
  // A memo column and an expression column are shown but not edited.
  Result<Column> notes = src.FieldColumn("NOTES", "NOTES");
  ASSERT_OK(notes.status());
  EXPECT_FALSE(notes->edit);
  Result<Column> code = src.ExpressionColumn("TRIM(PLU) + '/'", "C");
  ASSERT_OK(code.status());
  EXPECT_FALSE(code->edit);
  EXPECT_EQ(code->width, 13);  // the longest it can be
  EXPECT_EQ(code->text(), "A1/          ");
}

}  // namespace
}  // namespace vantor::browser
