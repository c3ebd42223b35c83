// Test fixture of the label runs: the program over a headless terminal
// with location SL1 current, its inventory written from rows of text, and
// LPT1 (and so PRN) sent to the file LPT1.OUT of the data directory, as
// devices.cfg maps a port to a file. Golden streams live in
// tests/golden/labels; VANTOR_UPDATE_GOLDEN=1 rewrites them.
#ifndef VANTOR_LABELS_LABELS_TESTING_H_
#define VANTOR_LABELS_LABELS_TESTING_H_

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "labels/labels.h"
#include "ui/screen_testing.h"

namespace vantor::labels::testing {

using data::testing::Rec;

class LabelsTest : public ui::testing::ScreenTest {
 protected:
  LabelsTest() {
    std::ofstream(dir() / "devices.cfg") << "LPT1 = file LPT1.OUT\n";
    EXPECT_TRUE(app().StartDevices());
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().INDXFL = "SL1ALPHA";
  }

  // SL1's inventory holding `items` in this record order.
  void Items(const std::vector<Rec>& items) { MakeInventory("SL1", items); }

  // Sales, Labels with `keys` typed from the reminder on; what the
  // printer port received.
  std::string RunLabels(const std::string& keys) {
    Type("Enter " + keys);
    LAB(app());
    return Printed();
  }

  // The bytes the printer port received.
  std::string Printed() const {
    std::ifstream in(dir() / "LPT1.OUT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // How often `what` occurs in `bytes`.
  static size_t Count(const std::string& bytes, const std::string& what) {
    size_t n = 0;
    for (size_t at = bytes.find(what); at != std::string::npos;
         at = bytes.find(what, at + 1)) {
      ++n;
    }
    return n;
  }

  // Compares `bytes` with the golden stream `name`.
  static void ExpectGolden(std::string_view name, const std::string& bytes) {
    const std::string path = std::string(VANTOR_LABELS_GOLDEN) + "/" + std::string(name);
    if (const char* update = std::getenv("VANTOR_UPDATE_GOLDEN");
        update && *update == '1') {
      std::ofstream(path, std::ios::binary) << bytes;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    const std::string want(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes, want) << path;
  }
};

// A marked item: code, name, size, price and the given other fields.
inline Rec Marked(std::string plu, std::string prod, std::string size, std::string price,
                  data::testing::Row more = {}) {
  Rec r{{{"PLU", std::move(plu)},
         {"PROD", std::move(prod)},
         {"SIZE", std::move(size)},
         {"UNITPRICE", std::move(price)},
         {"PRTFLAG", "T"}}};
  r.cells.insert(r.cells.end(), more.begin(), more.end());
  return r;
}

}  // namespace vantor::labels::testing

#endif  // VANTOR_LABELS_LABELS_TESTING_H_
