// Test fixture of the reports: a shop with location SL1 current, printer
// output going to a report file, and the golden files the printed text is
// held against (VANTOR_UPDATE_GOLDEN=1 in the environment writes them
// instead).
#ifndef VANTOR_REPORTS_REPORTS_TESTING_H_
#define VANTOR_REPORTS_REPORTS_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/layouts.h"
#include "platform/device/print_channel.h"
#include "testutil/golden_testing.h"
#include "testutil/status_testing.h"
#include "ui/screen_testing.h"

namespace vantor::reports::testing {

using data::testing::Rec;

class ReportTest : public ui::testing::ScreenTest {
 protected:
  // RETLOC with `locations` and SL1 holding `items`, SL1 current in the
  // order "CODE", "NAME" or "ALPHA", printer output to REPORT.TXT (with
  // `to_file` false: to the printer as devices.cfg says).
  void Shop(const std::vector<Rec>& items, std::string_view order = "ALPHA",
            const std::vector<std::string>& locations = {"SL1"}, bool to_file = true) {
    MakeLocations(locations);
    MakeInventory("SL1", items);
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().INDXFL = "SL1" + std::string(order);
    ASSERT_TRUE(app().StartDevices());
    if (!to_file) return;
    ASSERT_OK(
        app().printer()->SelectFile(report(), device::PrintChannel::FileMode::kNew));
    app().PRFILE = true;
  }
  std::filesystem::path report() const { return outside() / "REPORT.TXT"; }

  // The bytes printed so far.
  std::string Bytes() {
    if (app().printer() != nullptr) (void)app().printer()->SelectPrinter();
    std::ifstream in(report(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What was printed with "\n" for each CR LF.
  std::string Printed() {
    std::string out;
    for (char c : Bytes())
      if (c != '\r') out += c;
    return out;
  }

  // Compares `text` with golden file `name`.
  static void ExpectGolden(std::string_view name, const std::string& text) {
    vantor::testing::ExpectGolden(VANTOR_REPORTS_GOLDEN, name, text);
  }
};

// One report printed from a shop: the golden file, the current sort order,
// the answers to the report's questions and the report.
struct GoldenCase {
  const char* golden;
  const char* order;
  const char* keys;
  void (*run)(core::App&);
};

// The name of a case's test: its golden file's name without extension.
inline std::string GoldenName(const ::testing::TestParamInfo<GoldenCase>& info) {
  const std::string name = info.param.golden;
  return name.substr(0, name.find('.'));
}

// Runs each case over the shop `Items()` gives.
template <std::vector<Rec> (*Items)()>
class GoldenTest : public ReportTest, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  void PrintsTheGoldenText() {
    const GoldenCase& c = GetParam();
    Shop(Items(), c.order);
    Type(c.keys);
    c.run(app());
    ExpectGolden(c.golden, Printed());
  }
};

}  // namespace vantor::reports::testing

#endif  // VANTOR_REPORTS_REPORTS_TESTING_H_
