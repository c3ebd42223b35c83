#include "platform/device/printer_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

TEST(PrinterStringsTest, DecodesCodes) {
  struct Case {
    std::string_view in;
    std::string want;
  };
  const Case kCases[] = {
      {"27,69", Bytes({27, 69})},
      {"27,69,", Bytes({27, 69})},     // trailing comma dropped
      {"27,69,,,", Bytes({27, 69})},   // all trailing commas dropped
      {"27,300,15", Bytes({27, 15})},  // a large item inside is skipped
      {"27,300", Bytes({27, 44})},     // ... but the last one is taken modulo 256
      {"27,300,", Bytes({27, 44})},    // last after dropping the trailing comma
      {"256", Bytes({0})},
      {"511", Bytes({255})},
      {"255", Bytes({255})},
      {"0", Bytes({0})},
      {"0027,015", Bytes({27, 15})},  // leading zeros
      {",", Bytes({0})},              // commas only give one byte 0
      {",,,", Bytes({0})},
      {"27,,15", Bytes({27, 15})},  // empty items skipped
      {",27", Bytes({27})},
      {"", ""},
      {"99999999999999999999999,1", Bytes({1})},  // far too large, not last
      {"1,18446744073709551617", Bytes({1, 1})},  // 2^64 + 1, modulo 256 is 1
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    Result<std::string> got = DecodePrinterCodes(c.in);
    ASSERT_OK(got.status());
    EXPECT_EQ(*got, c.want);
  }
}

TEST(PrinterStringsTest, RefusesAnythingButDigitsAndCommas) {
  for (std::string_view in : {"27, 69", "ESC", "27;69", "-1", "27.5", " 27"}) {
    SCOPED_TRACE(in);
    Result<std::string> got = DecodePrinterCodes(in);
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.status().IsInvalidArgument());
    EXPECT_EQ(got.status().message(), "Invalid Printer Setup String");
  }
}

TEST(PrinterStringsTest, ControlStringsSkipReportFiles) {
  testing::ScratchDir dir;
  PrintChannel ch(BuiltInDeviceSettings(dir.path()));
  ch.set_console(false);
  ASSERT_OK(ch.SetPrinter(true));
  const std::string compress = *DecodePrinterCodes("27,15");
  ASSERT_OK(SendPrinterControl(ch, compress));
  ASSERT_OK(SendPrinterControl(ch, ""));
  ASSERT_OK(ch.PrintLine("WIDE"));
  ASSERT_OK(ch.SelectFile(dir / "REPORTS.TXT", PrintChannel::FileMode::kNew));
  ASSERT_OK(SendPrinterControl(ch, compress));  // nothing into a text file
  ASSERT_OK(ch.PrintLine("WIDE"));
  ASSERT_OK(ch.SelectPrinter());
  ASSERT_OK(ch.SetPrinter(false));
  EXPECT_EQ(dir.Read("LPT1.PRN"), "\x1b\x0f\r\nWIDE");
  EXPECT_EQ(dir.Read("REPORTS.TXT"), "\r\nWIDE");
}

}  // namespace
}  // namespace vantor::device
