/*
 * Checks the decoding of printer codes, the redirection to a text file and the question about
 * compressed print. The tests queue keystrokes first and then call the function, which takes them
 * in order: the name field, then the overwrite question, then the message box. Results are read
 * from the application's variables, the channel, the files in the fixture's directory and the
 * screen.
 */
#include "ui/printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testutil/status_testing.h"
#include "ui/printed_report.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(PrinterTest, MakepstrinCases) {
  struct Case {
    std::string text;
    std::string want;
  };
  // A trailing comma adds no byte. A last code above 255 wraps, 300 - 256 = 44 = 0x2C, but the
  // same 300 followed by another code gives no byte. Commas alone give one zero byte, built with a
  // count because a literal would end at the zero.
  const Case kCases[] = {
      {"27,69,", "\x1B\x45"},        {"27,300,15", "\x1B\x0F"}, {"27,300", "\x1B\x2C"},
      {",,,", std::string(1, '\0')}, {"27,,15", "\x1B\x0F"},    {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    UiFixture f;
    EXPECT_EQ(MAKEPSTRIN(*f.app, c.text), c.want);
    // Nothing was drawn, so no message box came up; the fixture is new for each case and the count
    // starts afresh.
    EXPECT_EQ(f.backend->presents(), 0);
  }
}

TEST(PrinterTest, MakepstrinRefusesOtherCharacters) {
  // A semicolon, a blank after the comma and letters are each refused; the queued Enter closes the
  // message.
  for (const char* text : {"27;69", "27, 69", "ESC"}) {
    SCOPED_TRACE(text);
    UiFixture f;
    f.Keys("Enter");
    EXPECT_EQ(MAKEPSTRIN(*f.app, text), "");
    const std::string screen = f.backend->Screen();
    EXPECT_NE(screen.find("Invalid Printer Setup String"), std::string::npos);
    EXPECT_NE(screen.find("Manual For More Details."), std::string::npos);
  }
}

// Binary mode keeps CR LF as written. A file that cannot be opened also reads as "".
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Uses EXPECT because a fatal ASSERT returns from its function, which a constructor does not
// allow; tests that depend on the channel check it themselves.
struct PrinterFixture : UiFixture {
  PrinterFixture() {
    EXPECT_TRUE(app->StartDevices());
    channel = app->printer();
  }
  device::PrintChannel* channel = nullptr;
};

TEST(PrinterTest, ControlStringsOnlyToThePrinter) {
  PrinterFixture f;
  ASSERT_NE(f.channel, nullptr);
  // The file is selected on the channel directly, not through PRTFILE, so PRFILE can be switched
  // separately from the real target.
  ASSERT_OK(
      f.channel->SelectFile(f.dir / "OUT.PRN", device::PrintChannel::FileMode::kNew));
  ASSERT_OK(f.channel->SetPrinter(true));
  f.app->XP_COMPRES = "\x1B\x0F";
  f.app->XP_RESET = "";
  f.app->PRFILE = true;  // a report text file: nothing goes
  ASSERT_OK(PR_COMPRES(*f.app));
  f.app->PRFILE = false;
  // With PRFILE false and a string set, this call gets past the tests in SendControl and reaches
  // the channel.
  ASSERT_OK(PR_COMPRES(*f.app));
  ASSERT_OK(PR_RESET(*f.app));  // empty: nothing
  ASSERT_OK(f.channel->SelectPrinter());
  EXPECT_EQ(ReadFile(f.dir / "OUT.PRN"),
            "");  // the channel refuses control to a file too
}

TEST(PrinterTest, PrtfileAcceptedUnchangedWritesReportsTxt) {
  PrinterFixture f;
  ASSERT_NE(f.channel, nullptr);
  f.Keys("Enter");
  PRTFILE(*f.app);
  EXPECT_TRUE(f.app->PRFILE);
  EXPECT_EQ(f.app->ADDFL, "REPORTS.TXT");
  // Fatal, since the next check reads the file name out of the channel's target.
  ASSERT_TRUE(f.channel->to_file());
  EXPECT_EQ(f.channel->target().file.filename(), "REPORTS.TXT");
  // The name box as it was edited.
  EXPECT_EQ(f.FindBox(), (BoxArgs{11, 20, 14, 60}));
  EXPECT_EQ(f.Cells(13, 25, 18), " Output Filename :");
  EXPECT_EQ(f.Cells(13, 43, 8), "REPORTS ");  // the field, over the label's blanks
  EXPECT_EQ(f.Cells(13, 51, 5), ".TXT ");
  EXPECT_EQ(f.app->grid().RowText(13), "");  // cleared afterwards
  ASSERT_OK(f.channel->SetPrinter(true));
  ASSERT_OK(f.channel->PrintLine("line"));
  ASSERT_OK(f.channel->SetPrinter(false));
  // PrintLine puts CR LF before the text, as Report::Line does, so the file has no line end at its
  // close.
  EXPECT_EQ(ReadFile(f.dir / "REPORTS.TXT"), "\r\nline");
}

TEST(PrinterTest, PrtfileTakesLettersOnly) {
  PrinterFixture f;
  // The digits are dropped and the letters raised to upper case; the first key typed clears the
  // proposed "REPORTS ".
  f.Keys("'1ab2c' Enter");
  PRTFILE(*f.app);
  EXPECT_TRUE(f.app->PRFILE);
  EXPECT_EQ(f.app->ADDFL, "ABC.TXT");
  EXPECT_TRUE(std::filesystem::exists(f.dir / "ABC.TXT"));
}

TEST(PrinterTest, PrtfileCancelled) {
  // Two ways to cancel: Escape leaves the form, while Ctrl-Y empties the field and Enter accepts
  // the blank name, which PRTFILE treats the same.
  for (const char* keys : {"Esc", "Ctrl-Y Enter"}) {
    SCOPED_TRACE(keys);
    PrinterFixture f;
    f.Keys(keys);
    f.Keys("Enter");  // closes the message
    PRTFILE(*f.app);
    EXPECT_FALSE(f.app->PRFILE);
    EXPECT_FALSE(f.channel->to_file());
    EXPECT_NE(f.backend->Screen().find("Re-Directed To Text File"), std::string::npos);
  }
}

TEST(PrinterTest, PrtfileClosesTheFileInUseFirst) {
  PrinterFixture f;
  f.Keys("Enter");
  PRTFILE(*f.app);
  ASSERT_TRUE(f.app->PRFILE);
  // Printing is on when the second call starts, so the later check that it is off shows the work
  // of EndPrintToFile.
  ASSERT_OK(f.channel->SetPrinter(true));
  // Escape cancels the new name and Enter closes the message; the old redirection has ended by
  // then.
  f.Keys("Esc Enter");
  PRTFILE(*f.app);
  EXPECT_FALSE(f.app->PRFILE);
  EXPECT_FALSE(f.channel->to_file());
  EXPECT_FALSE(f.channel->printer());
  EXPECT_EQ(f.app->grid().at(3, 1).ch, 0xDC);  // BOXLINE2 on row 3
}

TEST(PrinterTest, PrtfileAsksBeforeReplacing) {
  struct Case {
    const char* answer;
    bool redirected;
    std::string left_in_file;
  };
  // After No or Escape an extra Enter closes the message; Yes shows none. Yes leaves the file
  // empty because it is opened as new.
  const Case kCases[] = {
      {"'n' Enter", false, "old"}, {"Esc Enter", false, "old"}, {"'y'", true, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    PrinterFixture f;
    std::ofstream(f.dir / "REPORTS.TXT") << "old";
    // Accepts the proposed name, which is the file just written.
    f.Keys("Enter");
    f.Keys(c.answer);
    PRTFILE(*f.app);
    // The beep comes before the question, so it sounds once whatever the answer.
    EXPECT_EQ(f.backend->bells(), 1);
    EXPECT_EQ(f.app->PRFILE, c.redirected);
    EXPECT_EQ(f.channel->to_file(), c.redirected);
    EXPECT_EQ(ReadFile(f.dir / "REPORTS.TXT"), c.left_in_file);
  }
}

TEST(PrinterTest, PrtfileOverwriteQuestion) {
  PrinterFixture f;
  std::ofstream(f.dir / "REPORTS.TXT") << "old";
  f.Keys("Enter 'n' Enter");
  // Catch the question's screen: the yes/no box waits for 'n'.
  term::Grid question;
  // The handler copies the screen while the question waits, then unbinds itself before pushing the
  // key back; otherwise the pushed 'n' would run the handler again instead of answering.
  f.app->keyboard().Bind('n', [&](std::string_view, int, std::string_view) {
    question = f.app->grid();
    f.app->keyboard().Unbind('n');
    f.app->keyboard().Push('n');
  });
  PRTFILE(*f.app);
  std::string row;
  for (int c = 0; c < 80; ++c) row += static_cast<char>(question.at(13, c).ch);
  EXPECT_NE(row.find("  Overwrite Existing REPORTS.TXT ?"), std::string::npos) << row;
}

// Wide printouts ask for compressed print only where the user has a
// switch to set: a printer port without the compressed-print string. A
// report file and a PDF port (which sets wide lines 132 across itself)
// print on without asking.
TEST(PrinterTest, CompressedPrintIsAskedForOnlyOnAPrinterWithoutItsString) {
  struct Case {
    const char* name;
    const char* lpt1;
    std::string compressed;
    bool to_report_file, asked;
  };
  const Case kCases[] = {
      {"printer port", "file LPT1.OUT", "", false, true},
      {"string set", "file LPT1.OUT", "\x1B\x0F", false, false},
      {"report file", "file LPT1.OUT", "", true, false},
      {"pdf port", "pdf .", "", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The plain fixture is used because devices.cfg has to be written before StartDevices, which
    // PrinterFixture calls in its constructor.
    UiFixture f;
    std::ofstream(f.dir / "devices.cfg") << "LPT1 = " << c.lpt1 << "\n";
    ASSERT_TRUE(f.app->StartDevices());
    if (c.to_report_file) {
      // PRFILE stays false here, so it is the channel's own to_file() that keeps the question
      // away.
      ASSERT_OK(f.app->printer()->SelectFile(f.dir / "REPORTS.TXT",
                                             device::PrintChannel::FileMode::kNew));
    }
    f.app->XP_COMPRES = c.compressed;
    f.Keys("Enter");
    // True in all four cases: where the question is asked, Enter closes it and is not Escape. The
    // screen text tells the cases apart.
    EXPECT_TRUE(CompressedOk(*f.app));
    EXPECT_EQ(f.backend->Screen().find("Please Set Printer To Compressed Print") !=
                  std::string::npos,
              c.asked);
  }
}

}  // namespace
}  // namespace vantor::ui
