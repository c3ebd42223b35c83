// The count windows of the label runs have their help texts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "data/help_texts.h"

namespace vantor::labels {
namespace {

// The first two pairs are the names lab.cc passes to ReadCount for its count windows, so renaming
// them there means renaming the help records and this list too.
TEST(LabelsHelpTest, EveryCountWindowHasAHelpRecordThatFitsItsWindow) {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt");
  ASSERT_TRUE(in.good());
  const std::string source(std::istreambuf_iterator<char>(in), {});
  Result<std::vector<data::HelpEntry>> entries = data::ParseHelpSource(source);
  // The assertion ends the test on a parse error, before the entries are dereferenced below.
  ASSERT_TRUE(entries.ok()) << entries.status().ToString();
  for (const auto& [procedure, variable] : {std::pair{"LAB", "XCOPIES"},
                                            {"LASERLABEL", "LCOUNT"},
                                            {"MSG_YN", ""},
                                            {"MENU_V", ""}}) {
    bool found = false;
    for (const data::HelpEntry& e : *entries) {
      found = found || (e.procedure == procedure && e.variable == variable);
    }
    // An expectation, not an assertion, so one run names each pair that is lacking.
    EXPECT_TRUE(found) << procedure << " " << variable;
  }
}

}  // namespace
}  // namespace vantor::labels
