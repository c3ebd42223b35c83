// PDF output read back with the tools of poppler-utils: what a job writes,
// where, and whether its text comes back as it was printed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/device/pdf_render.h"
#include "platform/device/pdf_sink.h"
#include "platform/device/print_channel.h"
#include "testutil/pdf_tools_testing.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vantor::testing::ReadFileBytes;

// 36907 seconds after midnight, the 101507 in the file names below. A fixed start makes names and
// creation dates predictable.
const JobTime kMarch2 = {*value::Date::FromYmd(2026, 3, 2), 10 * 3600 + 15 * 60 + 7};

// Names in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  // A directory is iterated in no particular order, so the comparison needs the sort.
  std::sort(names.begin(), names.end());
  return names;
}

// Sends LPT2 to a PDF folder on A4 paper and prints through a real PrintChannel, so the tests
// cover the way from the port to the finished file.
class PdfPortTest : public ::testing::Test {
 protected:
  PdfPortTest() {
    fs::create_directory(folder_);
    DeviceSettings settings = BuiltInDeviceSettings(dir_.path());
    Destination& lpt2 = settings.ports[static_cast<int>(Port::kLpt2)];
    lpt2.kind = Destination::Kind::kPdf;
    lpt2.path = folder_;
    lpt2.paper = Paper::kA4;
    lpt2.name = "LPT2";
    channel_ = std::make_unique<PrintChannel>(settings);
    // Jobs all get the same start time, which makes the second job of a test collide with the name
    // of the first.
    channel_->set_job_context([] {
      JobContext c;
      c.started = kMarch2;
      return c;
    });
    EXPECT_OK(channel_->SelectPort("LPT2"));
    channel_->set_console(false);
  }

  // Runs one whole job. The PDF is laid out and written when the printer is switched off, so the
  // status returned is the one that tells how the file came out.
  Status Job(std::string_view bytes) {
    EXPECT_OK(channel_->SetPrinter(true));
    EXPECT_OK(channel_->Print(bytes));
    return channel_->SetPrinter(false);
  }

  // Must stay ahead of `folder_`, whose initializer reads its path.
  vantor::testing::ScratchDir dir_;
  fs::path folder_ = fs::path(dir_.path()) / "pdf";
  std::unique_ptr<PrintChannel> channel_;
};

TEST_F(PdfPortTest, EachJobIsAFileNamedAfterThePortAndItsStart) {
  ASSERT_OK(channel_->TestReady());
  ASSERT_OK(Job("\r\nFIRST JOB\f"));
  ASSERT_OK(Job("\r\nSECOND JOB\f"));
  // The second job sorts first because '-' comes before '.' in ASCII.
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"LPT2-20260302-101507-2.pdf",
                                                      "LPT2-20260302-101507.pdf"}));
  const std::string pdf = ReadFileBytes(folder_ / "LPT2-20260302-101507.pdf");
  const size_t date = pdf.find("/CreationDate (");
  ASSERT_NE(date, std::string::npos);
  EXPECT_THAT(pdf.substr(date, 40), HasSubstr("20260302101507"));
  // A4 is 210 mm wide, and 210 / 25.4 * 72 is 595.27... points; the match stops there to leave
  // further decimals open.
  EXPECT_THAT(pdf, HasSubstr("/MediaBox [ 0 0 595.27"));
  if (!vantor::testing::HaveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  EXPECT_THAT(vantor::testing::PdfText(folder_ / "LPT2-20260302-101507.pdf").value_or(""),
              HasSubstr("FIRST JOB"));
}

TEST_F(PdfPortTest, AFolderThatCannotTakeTheFileIsNotReady) {
  // The folder is still empty, so a plain remove succeeds. The port was selected earlier, which
  // shows that the folder is looked at again for each job.
  fs::remove(folder_);
  EXPECT_FALSE(channel_->TestReady().ok());
  // Switching the printer on opens nothing; the failure appears with the first bytes printed and
  // is given again when the job ends.
  ASSERT_OK(channel_->SetPrinter(true));
  EXPECT_THAT(channel_->Print("x").message(), HasSubstr("LPT2: no folder"));
  EXPECT_FALSE(channel_->SetPrinter(false).ok());
}

TEST_F(PdfPortTest, ABarCodeOffThePaperIsReportedAtTheEndOfTheJob) {
  // Starts at dot 2400 and draws ten bars, each 3 dots wide and 9 dots after the last, so the
  // tenth covers 2481 to 2484.
  std::string bars = "\x1B*p2400X";
  for (int i = 0; i < 10; ++i) bars += "\x1B*c3a100b0P\x1B*p+9X";
  const Status s = Job(bars);
  EXPECT_THAT(s.message(), HasSubstr("LPT2-20260302-101507.pdf written, but page 1"));
  EXPECT_THAT(s.message(), HasSubstr("quiet zones"));
  // The status is a failure, yet the file must be there: the notes are a warning about the paper.
  EXPECT_TRUE(fs::exists(folder_ / "LPT2-20260302-101507.pdf"));
}

// The text of each page as the paper shows it: the pages split at form
// feeds, each without trailing blanks, without the blank lines above and
// below its text, and without the left margin its lines share.
std::vector<std::string> PageTexts(const std::string& text) {
  std::vector<std::string> pages;
  std::istringstream in(text);
  for (std::string page; std::getline(in, page, '\f');) {
    std::vector<std::string> lines;
    std::istringstream page_in(page);
    size_t margin = std::string::npos;
    for (std::string line; std::getline(page_in, line);) {
      // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
      // line is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      // Blank lines don't count towards the margin. Lines indented by 8 and 11 give 8, and keep
      // their difference of 3.
      if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
      lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string joined;
    for (const std::string& line : lines) {
      if (joined.empty() && line.empty()) continue;
      // An empty line is taken as it is, since substr throws when the margin lies beyond the end
      // of the string.
      joined += (line.empty() ? line : line.substr(margin)) + "\n";
    }
    // A page without text is dropped, so blank pages do not take part in the comparison.
    if (!joined.empty()) pages.push_back(joined);
  }
  return pages;
}

// Takes a report through layout, drawing and text extraction and compares it with its source. The
// column width passed to PdfText is 72 * 8 / 132, about 4.36 points. Both sides go through
// PageTexts, so margins and outer blank lines cannot make them differ.
TEST(PdfTextTest, AWideReportComesBackAsItsGoldenText) {
  if (!vantor::testing::HaveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const std::string golden = ReadFileBytes(std::string(VANTOR_SOURCE_DIR) +
                                           "/tests/golden/reports/inventory_by_name.txt");
  ASSERT_FALSE(golden.empty());
  // The report as the printer gets it: the compressed-print string, then
  // every line begun with CR LF.
  PageSetup setup;
  setup.compressed = "\x1B\x0F";
  std::string bytes = setup.compressed;
  for (char c : golden) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  vantor::testing::ScratchDir dir;
  const fs::path out = dir / "report.pdf";
  ASSERT_OK(WritePdf(bytes, setup, kMarch2, out).status());
  // 132 columns in eight inches.
  EXPECT_EQ(PageTexts(vantor::testing::PdfText(out, 72.0 * 8 / 132).value_or("")),
            PageTexts(golden));
}

}  // namespace
}  // namespace vantor::device
