/*
 * Tests variable files at two levels: the encoded bytes in memory, and whole files in a scratch
 * folder. EveryKind supplies the values for the round trip and for both damage tests, so a kind of
 * value added there is covered by all three. The damage tests try each cut and each byte position
 * of one encoded file, and expect Corruption every time.
 */
#include "platform/device/var_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/value/decimal.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;
using value::Date;
using value::Decimal;
using value::Value;

// Mixes ordinary values with edge cases: a negative fraction below one, a number of 36 nines with
// scale 18, a leap day, a blank date and an empty text.
std::vector<Variable> EveryKind() {
  // Holds each byte value once, line feed and zero included, which comes back only if text is read
  // by its length and not up to a delimiter.
  std::string all_bytes;
  for (int i = 0; i < 256; ++i) all_bytes.push_back(static_cast<char>(i));
  return {
      {"PENRATE", Value::Number(Decimal::FromScaled(1250, 2))},  // 12.50, decimals kept
      {"DP_FACTOR", Value::Number(Decimal::FromScaled(-5, 3))},  // -0.005
      {"NEWCUSTNO", Value::Number(Decimal(10001))},
      {"MF_BIG", Value::Number(Decimal::FromScaled(
                     static_cast<__int128>(999999999999999999LL) * 1000000000000000000LL +
                         999999999999999999LL,
                     18))},
      {"DP_ON", Value::Logical(true)},
      {"DP_PRINT", Value::Logical(false)},
      {"PLDATE", Value::FromDate(*Date::FromYmd(2024, 2, 29))},
      {"NODATE", Value::FromDate(Date())},
      {"XLOC", Value::Char("ABC")},
      {"EMPTY", Value::Char("")},
      {"LINES", Value::Char("END 3 00000000\nC X 1 y\r\n")},  // looks like records inside
      {"BYTES", Value::Char(all_bytes)},
      {"SALEMEMO", Value::Memo("line 1\r\nline 2\r\n")},
  };
}

void ExpectSameVariables(const std::vector<Variable>& got,
                         const std::vector<Variable>& want) {
  // Must be fatal, since the loop indexes `got` by the size of `want`.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(got[i], want[i]);
    if (want[i].value.type() == value::Type::kNumeric) {  // == ignores the scale
      EXPECT_EQ(got[i].value.number().scale(), want[i].value.number().scale());
    }
  }
}

TEST(VarFileTest, EveryTypeComesBackExactly) {
  testing::ScratchDir dir;
  const std::vector<Variable> vars = EveryKind();
  ASSERT_OK(SaveVariables(dir / "sales.mem", vars));
  // Asks for the file in another case than it was saved in, so the name lookup is tested along
  // with the contents.
  Result<std::vector<Variable>> back = RestoreVariables(dir / "SALES.MEM");
  ASSERT_OK(back.status());
  ExpectSameVariables(*back, vars);
}

TEST(VarFileTest, NamesAreSignificantToTenCharactersInUpperCase) {
  EXPECT_EQ(VariableName("amt_discount"), "AMT_DISCOU");
  EXPECT_EQ(VariableName("dp_threshold"), "DP_THRESHO");
  EXPECT_EQ(VariableName("xloc"), "XLOC");
  Result<std::string> bytes =
      EncodeVariables({{"dp_threshold", Value::Number(Decimal(100))}});
  ASSERT_OK(bytes.status());
  Result<std::vector<Variable>> back = DecodeVariables(*bytes);
  ASSERT_OK(back.status());
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ(back->front().name, "DP_THRESHO");
}

TEST(VarFileTest, RefusesBadNames) {
  struct Case {
    std::vector<Variable> vars;
    std::string want;
  };
  // A bad name is reported as the caller spelled it, but a duplicate in its shortened form,
  // because "AMT_DISCOUNT" and "amt_discou" are equal only after conversion.
  const Case kCases[] = {
      {{{"", Value::Logical(true)}}, "not a variable name: "},
      {{{"1ST", Value::Logical(true)}}, "not a variable name: 1ST"},
      {{{"A B", Value::Logical(true)}}, "not a variable name: A B"},
      {{{"AMT_DISCOUNT", Value::Logical(true)}, {"amt_discou", Value::Logical(false)}},
       "variable AMT_DISCOU given twice"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want);
    Result<std::string> got = EncodeVariables(c.vars);
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.status().IsInvalidArgument());
    EXPECT_EQ(got.status().message(), c.want);
  }
}

TEST(VarFileTest, EveryTornFileIsDetected) {
  Result<std::string> bytes = EncodeVariables(EveryKind());
  ASSERT_OK(bytes.status());
  // Stops one short of the full size, as the whole file is valid. The last cut loses only the
  // final line feed and must still fail, because the end line is then not closed.
  for (size_t n = 0; n < bytes->size(); ++n) {
    SCOPED_TRACE(n);
    Result<std::vector<Variable>> got =
        DecodeVariables(std::string_view(*bytes).substr(0, n));
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.status().IsCorruption());
  }
}

TEST(VarFileTest, EveryChangedByteIsDetected) {
  Result<std::string> bytes = EncodeVariables(EveryKind());
  ASSERT_OK(bytes.status());
  for (size_t i = 0; i < bytes->size(); ++i) {
    // The three masks change the lowest bit, the case of a letter, and the top bit. The case
    // change matters in the checksum digits: "a" turned into "A" is the same hexadecimal value,
    // yet is refused because the digits are compared as text.
    for (unsigned char flip : {0x01, 0x20, 0x80}) {
      std::string damaged = *bytes;
      damaged[i] = static_cast<char>(damaged[i] ^ flip);
      Result<std::vector<Variable>> got = DecodeVariables(damaged);
      ASSERT_FALSE(got.ok()) << "byte " << i << " ^ " << int{flip};
      EXPECT_TRUE(got.status().IsCorruption());
    }
  }
  EXPECT_TRUE(
      DecodeVariables(*bytes + "x").status().IsCorruption());  // bytes after the end
}

TEST(VarFileTest, ReadsOnlyItsOwnFormat) {
  struct Case {
    std::string_view what;
    std::string bytes;
  };
  // All three fail on the first line, before any record or checksum is looked at. The explicit
  // length of 8 keeps the closing zero byte, which a plain C string would lose.
  const Case kCases[] = {
      {"empty", ""},
      {"another program's file", std::string("\x50\x45\x4e\x52\x41\x54\x45\x00", 8)},
      {"a later version", "VANTOR-VARIABLES 2\nEND 0 00000000\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Result<std::vector<Variable>> got = DecodeVariables(c.bytes);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.status().message(),
              "damaged variable file: not a variable file of this program");
  }
}

TEST(VarFileTest, FileErrorsAreStatuses) {
  testing::ScratchDir dir;
  EXPECT_TRUE(RestoreVariables(dir / "points.mem").status().IsNotFound());

  // Stored in upper case and asked for in lower case, so the message expected below shows that
  // errors name the file found on disk.
  dir.Write("POINTS.MEM", "VANTOR-VARIABLES 1\nL DP_ON T\n");  // torn before its end line
  Result<std::vector<Variable>> got = RestoreVariables(dir / "points.mem");
  ASSERT_FALSE(got.ok());
  EXPECT_TRUE(got.status().IsCorruption());
  EXPECT_EQ(got.status().message(),
            (dir / "POINTS.MEM") + ": damaged variable file: torn (no end line)");

  // An empty list encodes without error, so the NotFound comes from writing into a folder that
  // does not exist.
  EXPECT_TRUE(SaveVariables(dir / "gone/x.mem", {}).IsNotFound());
}

TEST(VarFileTest, SavingReplacesTheWholeFileUnderItsOwnName) {
  testing::ScratchDir dir;
  ASSERT_OK(
      SaveVariables(dir / "CUSTNO.MEM", {{"NEWCUSTNO", Value::Number(Decimal(10001))}}));
  // The second save spells the name in lower case and must replace the existing file, not add a
  // second one beside it; the folder listing below would show both.
  ASSERT_OK(
      SaveVariables(dir / "custno.mem", {{"NEWCUSTNO", Value::Number(Decimal(10002))}}));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"CUSTNO.MEM"});  // no temporary file left
  Result<std::vector<Variable>> back = RestoreVariables(dir / "CUSTNO.MEM");
  ASSERT_OK(back.status());
  EXPECT_EQ(back->at(0).value.number(), Decimal(10002));

  // A refused save leaves the file as it was.
  EXPECT_FALSE(SaveVariables(dir / "CUSTNO.MEM", {{"9", Value::Logical(true)}}).ok());
  // The name "9" is refused while encoding, before anything is written, so the value of the second
  // save is still there.
  EXPECT_EQ(RestoreVariables(dir / "CUSTNO.MEM")->at(0).value.number(), Decimal(10002));
}

}  // namespace
}  // namespace vantor::device
