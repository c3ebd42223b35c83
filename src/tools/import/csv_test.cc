/*
 * Checks ParseCsv through its results: the cells and starting line of each row, the messages for
 * broken quotes, and the encoding flag. The line numbers matter because the importer reports
 * problems by them.
 */
#include "tools/import/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testutil/status_testing.h"

namespace vantor::import {
namespace {

using Cells = std::vector<std::string>;

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::pair<int, Cells>> rows;  // line and cells
};

TEST(CsvTest, SplitsRowsAsSpreadsheetsWriteThem) {
  const Case cases[] = {
      {"plain, LF", "a,b\nc,d\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CR LF and no end on the last line",
       "a,b\r\nc,d",
       {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"lone CR", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
      {"quoted comma and doubled quote",
       "\"Nuts, salted\",\"12\"\" pipe\"\n",
       {{1, {"Nuts, salted", "12\" pipe"}}}},
      {"line ends inside quotes count as lines",
       "\"one\r\ntwo\",x\n\"three\nfour\",y\nz\n",
       {{1, {"one\r\ntwo", "x"}}, {3, {"three\nfour", "y"}}, {5, {"z"}}}},
      {"empty cells kept, empty lines left out",
       "a,,\n\n,b\n\r\n",
       {{1, {"a", "", ""}}, {3, {"", "b"}}}},
      {"byte-order mark", "\xEF\xBB\xBFPROD\n", {{1, {"PROD"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result<CsvFile> file = ParseCsv(c.bytes);
    ASSERT_OK(file.status());
    // Stops the test on a wrong row count, as the loop below indexes both lists by the expected
    // one.
    ASSERT_EQ(file->rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(file->rows[i].line, c.rows[i].first);
      EXPECT_EQ(file->rows[i].cells, c.rows[i].second);
    }
  }
}

TEST(CsvTest, RefusesBrokenQuotesNamingTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\n\"open,b\nc\n", "line 2: a quoted field is not closed"},
      {"a\n\"x\"y,b\n", "line 2: text after the closing quote of a field"},
  };
  for (const auto& [bytes, message] : cases) {
    Result<CsvFile> file = ParseCsv(bytes);
    ASSERT_FALSE(file.ok()) << bytes;
    EXPECT_EQ(file.status().message(), message);
  }
}

TEST(CsvTest, TellsUtf8FromCodePage437) {
  EXPECT_TRUE(ParseCsv("caf\xC3\xA9\n")->utf8);
  EXPECT_TRUE(ParseCsv("\xEF\xBB\xBFplain\n")->utf8);
  // 0x82 is e-acute in code page 437 and no UTF-8 on its own.
  EXPECT_FALSE(ParseCsv("caf\x82\n")->utf8);
}

}  // namespace
}  // namespace vantor::import
