/*
 * Checks the sales chart at two levels. The plain tests pass columns to the pure functions and
 * compare text, axis and labels, while the HistTest cases type keys into the weekly grid or
 * monthly window and examine the screens kept in `waits`. One screen is kept for each key awaited,
 * so `waits[n]` is what stood there after n keys. The keys must be queued before the screen under
 * test is opened, as it runs until they end it.
 */
#include "inventory/history/sales_chart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/help_texts.h"
#include "inventory/history/history.h"
#include "inventory/history/history_testing.h"
#include "platform/base/cp437.h"
#include "platform/term/keyboard.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "ui/help.h"

namespace vantor::inventory {
namespace {

using core::testing::Shows;
using hist::Chart;
using hist::ChartColumn;
using hist::DrawChart;
using testing::HistTest;
using value::Decimal;

// `text` must be a valid number, since the parsed result is dereferenced directly.
Decimal D(const char* text) { return *Decimal::Parse(text); }

// Bars of `values`, the first labelled "J".
std::vector<ChartColumn> Bars(const std::vector<const char*>& values) {
  std::vector<ChartColumn> columns;
  for (const char* v : values) columns.push_back({.value = D(v)});
  if (!columns.empty()) columns[0].label = 'J';
  return columns;
}

// Converts the code page 437 bytes so that the expected rows can be written as visible characters.
// A converted row has more bytes than columns, so `first_column` indexes only the original lines.
std::vector<std::string> Utf8Lines(const Chart& chart) {
  std::vector<std::string> lines;
  for (const std::string& line : chart.lines) lines.push_back(Cp437ToUtf8(line));
  return lines;
}

TEST(SalesChartTest, DrawsBarsInHalfRowsAndReturnsBelowTheAxis) {
  struct Case {
    const char* name;
    std::vector<const char*> values;
    int rows;
    std::vector<std::string> lines;
    int axis;
  };
  // With four rows, 10 and -2 give equal height at steps 5 and 10, and the larger step wins for
  // its fewer labels. That leaves two rows a label, and -2 takes 2 * 2 / 10 = 0.4 of a row,
  // rounded up to one. For -3 alone, step 2 gives two labels of two rows, so the return hangs 3 *
  // 2 / 2 = 3 rows and the last row stays empty.
  const Case kCases[] = {
      // 2.5 units a row: 10 fills the scale, 6.25 ends on a half row, a
      // sale too small for a step still shows one.
      {"full and half steps",
       {"10", "6.25", "0", "0.01"},
       4,
       {"10┤█   ", "  │█▄  ", " 5┤██  ", "  │██ ▄", " 0└────", "   J   "},
       4},
      {"a return",
       {"10", "-2"},
       4,
       {" 10┤█ ", "   │█ ", "  0┼──", "   │ ▒", "-10┤  ", "    J "},
       2},
      {"returns only", {"-3"}, 4, {" 0┼─", "  │▒", "-2┤▒", "  │▒", "-4┤ ", "   J"}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<ChartColumn> columns = Bars(c.values);
    const Chart chart = DrawChart(columns, c.rows);
    EXPECT_EQ(Utf8Lines(chart), c.lines);
    EXPECT_EQ(chart.axis, c.axis);
    // The first column's label stands under it.
    EXPECT_EQ(chart.lines.back().find('J'), static_cast<size_t>(chart.first_column));
  }
}

TEST(SalesChartTest, NothingToChartWithoutSalesOrReturns) {
  std::vector<ChartColumn> columns = Bars({"0", "0"});
  // A gap is skipped when the extremes are sought, so it cannot make a chart out of zeros. The
  // empty result comes before a scale is chosen, as no step would give a label to zero extents.
  columns.push_back({.series = ChartColumn::kGap});
  EXPECT_TRUE(DrawChart(columns, 16).lines.empty());
  EXPECT_TRUE(DrawChart({}, 16).lines.empty());
}

// The scale's labels as "label@line", top first.
std::string ScaleLabels(const Chart& chart) {
  std::string out;
  // The last line is left out because it holds the columns' labels, not a part of the scale.
  for (size_t i = 0; i + 1 < chart.lines.size(); ++i) {
    // `first_column` counts the rule beside the scale too; one less cuts the text just before it.
    const std::string label =
        value::AllTrim(chart.lines[i].substr(0, chart.first_column - 1));
    if (label.empty()) continue;
    out += (out.empty() ? "" : " ") + label + "@" + std::to_string(i);
  }
  return out;
}

TEST(SalesChartTest, TheScaleIsLabelledWithRoundNumbers) {
  struct Case {
    std::vector<const char*> values;
    const char* labels;
  };
  // For 51, step 20 needs three labels of 16 / 3 = 5 rows and the bar stands 51 * 5 / 20 = 12.75
  // rows, more than step 10 (six labels of two rows, 10.2) or 50 (two of eight, 8.16). The scale
  // then uses 15 rows of the 16. A top of 0.01 has no smaller step to divide it, so it alone gets
  // a single label above zero.
  const Case kCases[] = {
      {{"51"}, "60@0 40@5 20@10 0@15"},
      {{"10"}, "10@0 5@8 0@16"},
      {{"3", "1"}, "3@0 2@5 1@10 0@15"},
      {{"1"}, "1.0@0 0.5@8 0.0@16"},
      {{"0.01"}, "0.01@0 0.00@16"},
      {{"100"}, "100@0 50@8 0@16"},
      {{"99999.99"}, "100000@0 50000@8 0@16"},
      {{"10", "-2"}, "10@0 5@5 0@10 -5@15"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.labels);
    EXPECT_EQ(ScaleLabels(DrawChart(Bars(c.values), 16)), c.labels);
  }
}

TEST(SalesChartTest, WeeksAreLabelledByTheMonthTheirFirstDayFallsIn) {
  struct Case {
    value::Date week1;
    int year;
    const char* labels;
  };
  // 1 February 2026 is 34 days after 29 December, and 34 / 7 = 4 puts its F at index 4, the fifth
  // week. 1 January is three days in and still falls in index 0.
  const Case kCases[] = {
      // 1 January 2026 is a Thursday, 2029's a Monday.
      {*value::Date::FromYmd(2025, 12, 29), 2026,
       "J   F   M    A   M    J   J   A    S   O   N    D    "},
      {*value::Date::FromYmd(2029, 1, 1), 2029,
       "J   F   M   A    M   J   J    A   S    O   N   D     "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.year);
    WeeklySales weeks{};
    // A figure in the last element shows that week 53 gets a column of its own.
    weeks[52] = 7;
    const std::vector<ChartColumn> columns = hist::WeeklyColumns(weeks, c.week1, c.year);
    ASSERT_EQ(columns.size(), 53u);
    std::string labels;
    for (const ChartColumn& col : columns) labels += col.label;
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(columns[52].value, 7);
  }
}

TEST(SalesChartTest, MonthsStandThisYearBesideLastYear) {
  std::array<Decimal, 12> now{}, before{};
  now[0] = 4;
  before[0] = 3;
  now[11] = 2;
  const std::vector<ChartColumn> columns = hist::MonthlyColumns(now, before);
  // Twelve months of four columns and eleven gaps between them: 48 + 11 = 59. A month therefore
  // starts every five columns, December at 11 * 5 = 55.
  ASSERT_EQ(columns.size(), 59u);
  std::string layout, labels;
  for (const ChartColumn& c : columns) {
    layout += c.series == ChartColumn::kGap ? '.' : static_cast<char>('0' + c.series);
    labels += c.label;
  }
  EXPECT_EQ(layout.substr(0, 10), "0011.0011.");
  EXPECT_EQ(labels.substr(0, 10), "J    F    ");
  EXPECT_EQ(labels.substr(55), "D   ");
  EXPECT_EQ(columns[0].value, 4);
  EXPECT_EQ(columns[3].value, 3);
  EXPECT_EQ(columns[55].value, 2);
}

bool SameCells(const term::Grid& a, const term::Grid& b) {
  for (int row = 0; row < 25; ++row) {
    if (core::testing::Cells(a, row, 0, 80) != core::testing::Cells(b, row, 0, 80))
      return false;
  }
  return true;
}

TEST_F(HistTest, F6InTheWeeklyGridChartsTheWeeksAsTyped) {
  // Week 1 typed as 4 before F6; week 5 holds 2: a scale of 2 a label, 7
  // rows each, the chart from row 6 to the labels on row 21, its weeks from
  // column 14.
  Type("'4' F6 Esc F10");
  WEEKDATES(app());
  // The four keys give four screens: the grid, the grid with 4 typed, the chart, and the grid
  // again. No Enter comes before F6, so the bar for week 1 also shows that the typed figure
  // reaches the chart without leaving the field.
  ASSERT_EQ(screen().waits.size(), 4u);
  const term::Grid& chart = screen().waits[2];
  EXPECT_TRUE(Shows(chart, "Weekly Sales"));
  EXPECT_TRUE(Shows(chart, "BREAD"));
  // The scale takes one column and its rule another, so the 53 weeks make lines of 55, and (80 -
  // 55) / 2 = 12 is where they start.
  EXPECT_EQ(At(chart, 6, 12, 4), "4\xB4\xDB ");
  EXPECT_EQ(At(chart, 13, 12, 7), "2\xB4\xDB   \xDB");
  EXPECT_EQ(At(chart, 20, 12, 3), "0\xC0\xC4");
  EXPECT_EQ(At(chart, 21, 14, 5), "J   F");
  // The key that left the chart went no further: the grid is back as it
  // was and F10 keeps the week typed.
  EXPECT_TRUE(SameCells(screen().waits[3], screen().waits[1]));
  // The chart's binding lasts only as long as the form is read.
  EXPECT_FALSE(app().keyboard().Binding(term::key::kF6));
  CloseTables();
  EXPECT_EQ(Item(1, "WK1"), "4");
}

TEST_F(HistTest, F6InTheMonthlyWindowChartsThisYearBesideLastYear) {
  // Last year's bars have a colour of their own only when CM is set; the attributes checked below
  // depend on it.
  app().CM = true;
  Type("F6 Esc Esc");
  MonthlyHistory(app());
  ASSERT_EQ(screen().waits.size(), 3u);
  const term::Grid& chart = screen().waits[1];
  EXPECT_TRUE(Shows(chart, "Monthly Sales - BREAD"));
  EXPECT_TRUE(Shows(chart, "(left)"));
  // January: 10 this year (the whole scale, 2 a label, 3 rows each) and 5
  // last year (seven and a half rows), the months' columns from column 12
  // (after "10┤").
  EXPECT_EQ(At(chart, 5, 9, 7), "10\xB4\xDB\xDB  ");
  // Half of 15 rows is 7.5: the axis is on row 20, so rows 13 to 19 are full and row 12 holds the
  // half block.
  EXPECT_EQ(At(chart, 12, 9, 7), "  \xB3\xDB\xDB\xDC\xDC");
  EXPECT_EQ(At(chart, 14, 9, 7), " 4\xB4\xDB\xDB\xDB\xDB");
  // Column 12 is January's first bar of this year and column 14 its first of last year, the same
  // block in another colour.
  EXPECT_EQ(chart.at(14, 12).attr, 0x70);
  EXPECT_EQ(chart.at(14, 14).attr, 0x71);
  EXPECT_EQ(At(chart, 21, 12, 6), "J    F");
  EXPECT_TRUE(SameCells(screen().waits[2], screen().waits[0]));
}

TEST_F(HistTest, F1OnTheChartShowsItsHelpAndTheChartAgain) {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt",
                   std::ios::binary);
  const std::string source(std::istreambuf_iterator<char>(in), {});
  Result<std::vector<data::HelpEntry>> entries = data::ParseHelpSource(source);
  ASSERT_TRUE(entries.ok()) << entries.status().ToString();
  ASSERT_OK(data::WriteHelpTable(dir().string(), *entries));
  // Without a binding for F1 the chart would take it as a key like the others and close.
  const term::ScopedBinding help(app().keyboard(), term::key::kF1,
                                 ui::HelpHandler(app()));
  Type("F6 F1 Esc Esc Esc");
  WEEKDATES(app());
  // Grid, chart, help, chart, grid: the first Esc leaves the help, the second the chart and the
  // third the grid.
  ASSERT_EQ(screen().waits.size(), 5u);
  EXPECT_TRUE(Shows(screen().waits[2], "THE SALES CHART"));
  EXPECT_TRUE(SameCells(screen().waits[3], screen().waits[1]));
  EXPECT_TRUE(SameCells(screen().waits[4], screen().waits[0]));
}

TEST_F(HistTest, AnItemWithoutSalesHasNoChart) {
  WeeklySales weeks{};
  Type("F6 Esc Esc");
  // The zeros are passed in directly because the record used by the other tests has sales in week
  // 5, which would give a chart.
  EditWeeklySales(app(), &weeks);
  ASSERT_EQ(screen().waits.size(), 3u);
  EXPECT_TRUE(Shows(screen().waits[1], "No Sales To Chart For This Item"));
  // The screen is kept before the message is put up, so leaving the chart removes the message as
  // well.
  EXPECT_TRUE(SameCells(screen().waits[2], screen().waits[0]));
}

}  // namespace
}  // namespace vantor::inventory
