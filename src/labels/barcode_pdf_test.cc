// Bar-code labels printed to a PDF port scan back: every item's code is
// read from the pages drawn at 300 dots to the inch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "labels/labels_testing.h"
#include "platform/device/pdf_render.h"
#include "testutil/pdf_tools_testing.h"

namespace vantor::labels {
namespace {

namespace fs = std::filesystem;
using testing::LabelsTest;
using testing::Marked;

class BarCodePdfTest : public LabelsTest,
                       public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (!device::PdfBuiltIn()) GTEST_SKIP() << "built without PDF output";
    for (const char* tool : {"pdftoppm", "zbarimg"}) {
      if (!vantor::testing::HaveTool(tool)) GTEST_SKIP() << "no " << tool;
    }
    fs::create_directory(dir() / "PDF");
    std::ofstream(dir() / "devices.cfg") << "LPT1 = pdf PDF letter\n";
    ASSERT_TRUE(app().StartDevices());
  }

  // The one PDF the run wrote.
  fs::path Written() {
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::directory_iterator(dir() / "PDF")) pdfs.push_back(e.path());
    EXPECT_EQ(pdfs.size(), 1u);
    return pdfs.empty() ? fs::path() : pdfs[0];
  }
};

TEST_P(BarCodePdfTest, EveryItemCodeScansBack) {
  // More items than fit a page of small labels (30), so the second page is
  // read too.
  std::vector<testing::Rec> items;
  std::vector<std::string> codes;
  const std::string kinds[] = {"A", "B-", "C.", "D$", "E/", "F+", "G%", "H "};
  for (int i = 0; i < 34; ++i) {
    const std::string code = kinds[i % 8] + std::to_string(100 + i);
    items.push_back(Marked(code, "ITEM " + std::to_string(i), "", "1.25"));
    codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  Items(items);
  RunLabels(std::string("'L' 'C' ") + GetParam() + " 'N' 'N' '1' Enter 'T'");
  EXPECT_EQ(vantor::testing::PdfBarCodes(Written()), codes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BarCodePdfTest, ::testing::Values("'S'", "'L'"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param[1] == 'S' ? "Small" : "Large");
                         });

}  // namespace
}  // namespace vantor::labels
