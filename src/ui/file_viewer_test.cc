/*
 * Drives KFREAD with scripted keys and compares the screens it drew with text worked out
 * separately. Each test writes a file into the fixture's directory, queues the keys and then runs
 * the viewer, which reads them until Escape. The backend keeps a grid for each wait for a key, so
 * an index into `waits` counts key presses and the last grid is the screen just before Escape.
 * Keys have to be queued before the call, because the viewer returns only once it has been left.
 */
#include "ui/file_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/value/text.h"
#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

// Binary mode keeps CR LF and control bytes as written. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Line n (from 1) of the long test file: its number, then letters that
// differ at every column, 200 characters in all.
std::string LongLine(int n) {
  std::string line = "L" + std::to_string(100 + n);
  for (int p = static_cast<int>(line.size()) + 1; p <= 200; ++p)
    line += static_cast<char>('a' + (p * 7 + n) % 26);
  return line;
}

struct ViewerFixture : UiFixture {
  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // viewer opens the file.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // A file of `count` long lines ending in CR LF.
  void WriteLong(const std::string& name, int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += LongLine(n) + "\r\n";
    Write(name, bytes);
  }
  // Runs the viewer over `name` with `keys` typed, then Escape.
  void View(const std::string& name, const std::string& keys) {
    Keys(keys + " Escape");
    KFREAD(*app, name);
  }
  // The screen when Escape was pressed.
  const term::Grid& Last() const { return backend->waits.back(); }
  std::string Row(const term::Grid& g, int row, int col, int n) const {
    return core::testing::Cells(g, row, col, n);
  }
  // What rows 1 to 23 show with `top` and `offset` over the long file of
  // `count` lines.
  static std::vector<std::string> Expected(int count, int top, int offset) {
    std::vector<std::string> rows;
    for (int r = 0; r < 23; ++r) {
      const int n = top + r;
      std::string text = n <= count ? LongLine(n) : "";
      // `top` and `offset` count from 1. The length is tested first because substr throws when it
      // starts past the end: offset 240 over 200 characters gives a blank row.
      text = static_cast<size_t>(offset - 1) < text.size()
                 ? text.substr(static_cast<size_t>(offset - 1), 79)
                 : "";
      text.resize(79, ' ');
      rows.push_back(text);
    }
    return rows;
  }
  // Row 0 is the status line and row 24 the key bar, so the text lies between them; column 79 is
  // not compared.
  std::vector<std::string> Shown(const term::Grid& g) const {
    std::vector<std::string> rows;
    for (int r = 1; r <= 23; ++r) rows.push_back(Row(g, r, 0, 79));
    return rows;
  }
};

TEST(FileViewerTest, LinesOfAFile) {
  EXPECT_EQ(ViewerLines(""), std::vector<std::string>{});
  // The last line counts even without a line end, and CR LF straight after a line end gives an
  // empty line.
  EXPECT_EQ(ViewerLines("a\r\nb\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  // An end-of-file byte ends the text; a line is cut at 220 characters.
  EXPECT_EQ(ViewerLines("a\r\n\x1A"
                        "b\r\n"),
            std::vector<std::string>{"a"});
  // The 80 characters past the cut are dropped, not carried into a second line.
  EXPECT_EQ(ViewerLines(std::string(300, 'x')),
            std::vector<std::string>{std::string(220, 'x')});
}

TEST(FileViewerTest, TheScreen) {
  ViewerFixture f;
  f.WriteLong("REPORT.TXT", 50);
  f.View("REPORT.TXT", "");
  const term::Grid& g = f.Last();
  std::string status = value::PadRight("File Name: REPORT.TXT", 31) + "Top Line #: 1";
  status = value::PadRight(status, 58) + "Total Lines: 50";
  EXPECT_EQ(f.Row(g, 0, 0, 80), value::PadRight(status, 80));
  EXPECT_EQ(f.Shown(g), ViewerFixture::Expected(50, 1, 1));
  const std::string bar =
      "F1-Help   \x1B\x18\x19\x1A   PgUp   PgDn   Home   End   F   N   P   F10-Exit";
  // The bar is 64 characters long, which leaves 8 blanks on either side.
  EXPECT_EQ(f.Row(g, 24, 0, 80),
            std::string((80 - bar.size()) / 2, ' ') + bar +
                std::string(80 - (80 - bar.size()) / 2 - bar.size(), ' '));
  EXPECT_EQ(g.at(0, 0).attr, 0x70);  // inverse status line
  EXPECT_EQ(g.at(24, 20).attr, 0x70);
  EXPECT_EQ(g.at(1, 0).attr, 0x1F);  // W/+B over an empty colour
  // Left with Escape: the screen cleared, the colour as it was.
  EXPECT_EQ(f.app->grid().RowText(1), "");
  EXPECT_EQ(f.app->colour().text(), "");
}

TEST(FileViewerTest, MovingAndPanning) {
  struct Case {
    std::string keys;
    int top, offset;
  };
  auto times = [](int n, const std::string& k) {
    std::string s;
    for (int i = 0; i < n; ++i) s += k + " ";
    return s;
  };
  // PgDn moves 22 lines, keeping one in view: 1, 23, 45, then 67 held to 50. End gives 50 - 23 + 1
  // = 28, and Down goes no further from there. Ctrl+Right pans by 20, so twelve of them reach 241,
  // held to 240.
  const Case kCases[] = {
      {"PgDn", 23, 1},
      {"PgDn PgDn", 45, 1},
      {"PgDn PgDn PgDn", 50, 1},  // only the last line left on screen
      {"PgDn PgUp PgUp", 1, 1},
      {"End", 28, 1},  // the last 23 lines
      {"End Down", 28, 1},
      {"End Up", 27, 1},
      {"Down Down", 3, 1},
      {"Up", 1, 1},
      {"Down Down Up", 2, 1},
      {"Right Right", 1, 3},
      {"Left", 1, 1},
      {"Ctrl+Right", 1, 21},
      {times(12, "Ctrl+Right"), 1, 240},
      {times(250, "Right"), 1, 240},
      {"Ctrl+Right Ctrl+Right Ctrl+Left", 1, 21},
      {times(5, "Right") + "Ctrl+Left", 1, 1},
      {"PgDn Right Home", 1, 1},
      {"Right End", 28, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ViewerFixture f;
    f.WriteLong("REPORT.TXT", 50);
    f.View("REPORT.TXT", c.keys);
    const term::Grid& g = f.Last();
    // At offset 240 the text rows are blank, so there only the status line proves which line is on
    // top.
    EXPECT_EQ(f.Row(g, 0, 31, 20),
              value::PadRight("Top Line #: " + std::to_string(c.top), 20));
    EXPECT_EQ(f.Shown(g), ViewerFixture::Expected(50, c.top, c.offset));
  }
}

// A file shorter than the screen, its name found in any case.
TEST(FileViewerTest, ShortFileFoundInAnyCase) {
  ViewerFixture f;
  f.WriteLong("saleslog.txt", 5);
  f.View("SALESLOG.TXT", "End Down PgDn");
  EXPECT_EQ(f.Shown(f.Last()), ViewerFixture::Expected(5, 5, 1));
}

TEST(FileViewerTest, SearchAndNext) {
  ViewerFixture f;
  std::vector<std::string> lines(30, "nothing here");
  lines[4] = std::string(99, '.') + "Needle";    // column 100
  lines[8] = std::string(49, '.') + "a nEEdle";  // column 52: offset stays 1
  lines[11] = "NEEDLE";
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  f.Write("FIND.TXT", bytes);
  f.View("FIND.TXT", "'N' Enter 'f' 'needle ' Enter");
  EXPECT_TRUE(core::testing::Shows(f.backend->waits[1], "Use The F Option First To"));
  const term::Grid* found = nullptr;
  for (const term::Grid& g : f.backend->waits) {
    if (core::testing::Shows(g, "Enter The Search Target (F1 For Help)")) found = &g;
  }
  ASSERT_NE(found, nullptr);
  const term::Grid& g = f.Last();
  EXPECT_EQ(f.Row(g, 0, 31, 14), "Top Line #: 5 ");
  // Column 100 lies outside the first 79, so the view pans until the match starts the row.
  EXPECT_EQ(f.Row(g, 1, 0, 6), "Needle");
  EXPECT_TRUE(core::testing::Shows(g, "F   N   P   ESCAPE To Exit"));

  ViewerFixture next;
  next.Write("FIND.TXT", bytes);
  next.View("FIND.TXT", "'f' 'needle' Enter 'n' 'N' 'N' Enter");
  EXPECT_EQ(next.Row(next.Last(), 0, 31, 15), "Top Line #: 12 ");
  EXPECT_EQ(next.Row(next.Last(), 1, 0, 6), "NEEDLE");
  EXPECT_TRUE(core::testing::Shows(next.backend->waits[next.backend->waits.size() - 2],
                                   "Sorry - No More Occurrences"));
  // The line found at column 52 left the offset at 1.
  bool at_nine = false;
  // Typing the target adds waits of its own, so the screen is looked for instead of indexed.
  // Panned to column 52, the row would begin with "nEEdl", not dots.
  for (const term::Grid& w : next.backend->waits) {
    at_nine = at_nine || (next.Row(w, 0, 31, 14) == "Top Line #: 9 " &&
                          next.Row(w, 1, 0, 5) == ".....");
  }
  EXPECT_TRUE(at_nine);

  ViewerFixture none;
  none.Write("FIND.TXT", bytes);
  none.View("FIND.TXT", "'f' 'hay' Enter Enter");
  EXPECT_TRUE(core::testing::Shows(none.backend->waits[none.backend->waits.size() - 2],
                                   "Sorry - No Occurrences Of The"));
  EXPECT_EQ(none.Row(none.Last(), 0, 31, 14), "Top Line #: 1 ");
}

TEST(FileViewerTest, EmptyAndMissingFiles) {
  struct Case {
    const char* name;
    bool write;
    const char* message;  // "" for none
  };
  const Case kCases[] = {
      {"EMPTY.TXT", true, "EMPTY.TXT Seems To Be Empty."},
      {"GONE.TXT", false, "GONE.TXT Seems To Be Empty."},
      {"SCREEN.REP", true, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ViewerFixture f;
    // A 0x1A as the first byte leaves a file that exists but has no lines.
    if (c.write) f.Write(c.name, "\x1A");
    f.Keys("Enter");
    KFREAD(*f.app, c.name);
    if (*c.message != '\0') {
      ASSERT_FALSE(f.backend->waits.empty());
      EXPECT_TRUE(core::testing::Shows(f.backend->waits.front(), c.message));
    } else {
      // The queued Enter is still there, so the viewer returned without waiting for a key.
      EXPECT_EQ(f.backend->pending(), 1u);  // no key was asked for
    }
  }
}

TEST(FileViewerTest, Printing) {
  ViewerFixture f;
  ASSERT_TRUE(f.app->StartDevices());
  ASSERT_OK(f.app->printer()->SelectPort("LPT2"));
  f.Write("REPORT.TXT", "one\r\ntwo\r\n");
  f.app->XP_COMPRES = "\x1B\x0F";
  f.app->XP_RESET = "\x12";
  f.View("REPORT.TXT", "'P' Enter");
  EXPECT_TRUE(core::testing::Shows(f.backend->waits[1], "Use Compressed Print ?"));
  // Output for the port lands in LPT2.PRN. The compressed-print code goes out before the text and
  // the reset code after it.
  EXPECT_EQ(ReadFile(f.dir / "LPT2.PRN"), "\x1B\x0Fone\r\ntwo\r\n\x12");

  ViewerFixture file;
  // With PRFILE on, 'p' brings a refusal instead of the compressed-print question.
  file.app->PRFILE = true;
  file.Write("REPORT.TXT", "one\r\n");
  file.View("REPORT.TXT", "'p' Enter");
  EXPECT_TRUE(core::testing::Shows(
      file.backend->waits[1],
      "Sorry - Print Re-direction To A Text File Has Been Turned On."));
}

}  // namespace
}  // namespace vantor::ui
