/*
 * Checks the name patterns of scratch files and swap markers against tables of sample names, each
 * paired with the expected answer.
 */
#include "platform/table/file_names.h"

#include <gtest/gtest.h>

namespace vantor::table {
namespace {

// The rejected names lie just beside accepted ones: "notes.new" has no extension before ".new",
// "TEMP999" has nothing after the stem, and "vantor.ini.tmp-" lacks the process number.
TEST(FileNamesTest, ScratchFileNames) {
  const struct {
    const char* name;
    bool scratch;
  } kCases[] = {
      {"SL1INV.DBF.new", true},
      {"SL1NAME.NTX.tmp", true},
      {"RETAILER.CFG.new", true},
      {"VANTOR.JNL.new", true},
      {"vantor.ini.tmp-4711", true},
      {".SL1INV.DBF.a1B2c3", true},
      {"TEMP999.DBF", true},
      {"temp999.dbt", true},
      {"TEMP.NTX", true},
      {"temp-z99.dbf", true},
      {"TEMP-Z98.DBT", true},
      {"SL1INV.DBF", false},
      {"TEMP.DBF", false},
      {"notes.new", false},
      {"new", false},
      {".profile", false},
      {"SL1INV.DBF.swap", false},
      {"TEMP999", false},
      {"vantor.ini.tmp-", false},
      {"report.txt", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsScratchFile(c.name), c.scratch) << c.name;
}

// The suffix counts only in lower case, and the part before it needs an extension of its own.
TEST(FileNamesTest, SwapMarkerNames) {
  const struct {
    const char* name;
    bool marker;
  } kCases[] = {
      {"SL1INV.DBF.swap", true}, {"custno.mem.swap", true}, {".swap", false},
      {"SWAP", false},           {"notes.swap", false},     {"SL1INV.DBF.SWAP", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsSwapMarker(c.name), c.marker) << c.name;
}

}  // namespace
}  // namespace vantor::table
