#include "platform/device/dos_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::device {
namespace {

// "???-????.DBF", written so that no trigraph appears in the source.
constexpr std::string_view kYearFiles =
    "???"
    "-"
    "????.DBF";

TEST(DosPatternTest, MatchesNameAndExtensionSeparately) {
  struct Case {
    std::string_view name;
    std::string_view pattern;
    bool want;
  };
  const Case kCases[] = {
      {"STOCK.DBF", "*.*", true},
      {"README", "*.*", true},  // no dot still matches *.*
      {"a.b.c", "*.*", true},
      {"STOCK.DBF", "*.dbf", true},  // case-insensitive
      {"stock.dbf", "*.DBF", true},
      {"stock.dbf.bak", "*.DBF", false},  // the extension is what follows the last dot
      {"STOCK.NTX", "*.DBF", false},
      {"STOCK", "*.", true},  // "*." is names without an extension
      {"STOCK.DBF", "*.", false},
      {"PLU_Z0101.TXT", "PLU_Z*.*", true},
      {"plu_z0101", "PLU_Z*.*", true},
      {"PLU_A0101.TXT", "PLU_Z*.*", false},
      {"ABC-1995.DBF", kYearFiles, true},
      {"abc-1995.dbf", kYearFiles, true},
      {"AB-1995.DBF", kYearFiles, false},  // "?" is exactly one character
      {"ABCD-1995.DBF", kYearFiles, false},
      {"ABC-199.DBF", kYearFiles, false},
      {"ORDER1.SL1", "*.SL1", true},
      {"ORDER1.SL12", "*.SL1", false},
      {"X.SL1", "*.sl1", true},
      {"ORDER.ABC", "*.ABC", true},
      {"AXB.TXT", "A*B.TXT", true},
      {"AB.TXT", "A*B.TXT", true},
      {"AXBX.TXT", "A*B.TXT", false},
      {"A.TXT", "A*B.TXT", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + std::string(c.pattern));
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.want);
  }
}

TEST(DosPatternTest, FindsWildcards) {
  EXPECT_TRUE(HasWildcard("*.DBF"));
  EXPECT_TRUE(HasWildcard("A?.DBF"));
  EXPECT_FALSE(HasWildcard("STOCK.DBF"));
}

}  // namespace
}  // namespace vantor::device
