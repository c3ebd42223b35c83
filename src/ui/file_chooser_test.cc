/*
 * Runs the file chooser on real files in the fixture's folder, with keys queued ahead of each
 * call, and checks the box, the lines, the picked name and what is put back afterwards. MakeFile
 * sets the change time of its files, because the date and time columns are compared cell by cell.
 * The GuardTest cases at the end check whether CHKPROC runs its procedure when the inventory table
 * is empty, filled or absent.
 */
#include "ui/file_chooser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <fstream>

#include "platform/table/table.h"
#include "testutil/status_testing.h"
#include "ui/guard.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

// Writes `size` bytes to `name`, last changed at the given local time.
void MakeFile(const std::filesystem::path& dir, const std::string& name, size_t size,
              int y, int mo, int d, int h, int mi) {
  const std::filesystem::path p = dir / name;
  // The temporary stream closes at the end of this statement; a write after utimensat would
  // replace the time set below.
  std::ofstream(p, std::ios::binary) << std::string(size, 'x');
  struct tm tm = {};
  // struct tm counts years from 1900 and months from 0: January 2024 is 124 and 0.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = 30;
  // -1 lets mktime work out whether summer time holds on that date, so the hour is read as local
  // time.
  tm.tm_isdst = -1;
  // The access time comes first, the modification time second.
  const struct timespec times[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

// The sizes cover zero, one comma and all eight digit places. The lower-case extensions show that
// "*.TXT" matches without regard to case, and other.dbf shows that the pattern excludes files.
struct ChooserFixture : UiFixture {
  ChooserFixture() {
    MakeFile(dir, "sales.txt", 1234, 2024, 1, 5, 14, 7);
    MakeFile(dir, "ALPHA.TXT", 12345678, 2023, 12, 31, 9, 30);
    MakeFile(dir, "Notes.txt", 0, 2024, 1, 2, 23, 59);
    MakeFile(dir, "other.dbf", 10, 2024, 1, 2, 8, 0);
  }
};

TEST(FileChooserTest, WideLinesAndGeometry) {
  ChooserFixture f;
  f.Keys("Esc");
  EXPECT_EQ(CHOOSEFL(*f.app, "*.TXT", 6, 10, 20, "", true, "FILE NAME"), "");
  // Three files: bottom = 6 + 3 + 1, right = 10 + 42.
  EXPECT_EQ(f.FindBox(), (BoxArgs{5, 9, 10, 53}));
  EXPECT_EQ(f.Cells(5, 11, 9), "FILE NAME");
  EXPECT_EQ(f.AttrAt(5, 11), 0x7F);
  // Sorted by name without regard to case.
  EXPECT_EQ(f.Cells(7, 11, 41), "ALPHA.TXT     12,345,678  23.12.31  09:30");
  EXPECT_EQ(f.Cells(8, 11, 41), "Notes.txt              0  24.01.02  23:59");
  EXPECT_EQ(f.Cells(9, 11, 41), "sales.txt          1,234  24.01.05  14:07");
  EXPECT_EQ(f.AttrAt(7, 11), 0x07);  // highlight: C4's enhanced pair
  EXPECT_EQ(f.AttrAt(8, 11), 0x70);
}

TEST(FileChooserTest, NarrowLines) {
  ChooserFixture f;
  // The highlight starts on ALPHA.TXT, so one Down reaches Notes.txt.
  f.Keys("Down Enter");
  EXPECT_EQ(CHOOSEFL(*f.app, "*.TXT", 6, 70, 20, "", false), "Notes.txt");
  // left at most 67, right = left + 13 = 80: the box runs off the right
  // edge (MAKEBOX(5, 66, 10, 81)), the list itself fits.
  EXPECT_EQ(f.FindBox(), (BoxArgs{5, 66, 10, 79}));
  // The twelve characters fill columns 68 to 79, the last on the screen.
  EXPECT_EQ(f.Cells(8, 68, 12), "Notes.txt   ");
}

TEST(FileChooserTest, LimitsAndDefaults) {
  struct Case {
    const char* name;
    std::string pattern;
    int top, left, bottom;
    BoxArgs box;
  };
  const Case kCases[] = {
      // four files: bottom = top + 5.
      {"blank pattern", "  ", 6, 5, 20, {5, 4, 11, 48}},
      {"top too low", "*.*", -1, 5, 20, {5, 4, 11, 48}},
      {"top too high", "*.*", 21, 5, 24, {5, 4, 11, 48}},
      // right 38 + 42: the box runs off the edge, as MAKEBOX(2, 37, 8, 81).
      {"left at most 38", "*.*", 3, 50, 20, {2, 37, 8, 79}},
      // bottom below top + 2 or past 24 becomes 20, then the list shrinks it.
      {"bottom too small", "*.*", 3, 5, 4, {2, 4, 8, 48}},
      {"bottom too large", "*.*", 3, 5, 30, {2, 4, 8, 48}},
      // fewer rows than files: the box keeps the given bottom.
      {"short box", "*.*", 10, 5, 13, {9, 4, 13, 48}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the box of one case from being found in the next.
    ChooserFixture f;
    f.Keys("Esc");
    EXPECT_EQ(CHOOSEFL(*f.app, c.pattern, c.top, c.left, c.bottom), "");
    EXPECT_EQ(f.FindBox(), c.box);
  }
}

TEST(FileChooserTest, PicksAndRestores) {
  ChooserFixture f;
  // A setting unlike the chooser's own, so that colours left behind would show in the last check.
  ASSERT_OK(f.app->SetColour("W/B,R/W"));
  // Row 8, column 20 lies under the box (rows 5 to 11, columns 9 to 53); the text comes back only
  // if the screen is restored.
  f.app->grid().Write(8, 20, "under", 0x17);
  const std::string before = f.app->grid().ToString();
  bool picking_seen = false;
  // PICKFL has to be read from a key handler, since it is reset before CHOOSEFL returns.
  f.app->keyboard().Bind(term::key::kF1, [&](std::string_view, int, std::string_view) {
    picking_seen = f.app->PICKFL;
  });
  f.Keys("F1 End Enter");
  EXPECT_EQ(CHOOSEFL(*f.app, "*.*", 6, 10, 20), "sales.txt");
  EXPECT_TRUE(picking_seen);
  EXPECT_FALSE(f.app->PICKFL);
  EXPECT_EQ(f.app->grid().ToString(), before);
  EXPECT_EQ(f.app->colour().text(), "W/B,R/W");
}

TEST(FileChooserTest, NoMatchSaysSo) {
  ChooserFixture f;
  // No list opens here; the key is for the message.
  f.Keys("Enter");
  EXPECT_EQ(CHOOSEFL(*f.app, "*.XYZ", 6, 10, 20), "");
  EXPECT_NE(f.backend->Screen().find("Sorry - No Files Found"), std::string::npos);
  EXPECT_FALSE(f.app->PICKFL);
}

TEST(FileChooserTest, DriveLetterLooksInTheDrivesFolder) {
  ChooserFixture f;
  ASSERT_TRUE(f.app->StartDevices());
  // MakeFile creates no folders, so "A" must exist by now.
  MakeFile(f.dir / "A", "BACKUP.DAT", 5, 2024, 1, 1, 0, 0);
  f.Keys("Enter");
  EXPECT_EQ(CHOOSEFL(*f.app, "A:*.*", 8, 31, 22), "BACKUP.DAT");
}

TEST(GuardTest, EmptyInventoryIsReported) {
  UiFixture f;
  f.app->XLOC = "SL1";
  f.app->LISTFL = "SL1INV";
  // The table has a column but no record: it exists and is empty.
  ASSERT_OK(table::Table::Create((f.dir / "SL1INV.DBF").string(),
                                 {{"PLU", value::Type::kChar, 12, 0}}));
  int calls = 0;
  f.Keys("Enter");
  EXPECT_EQ(CHKPROC(*f.app, [&](core::App&) { ++calls; }), "");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(f.Cells(10, 24, 27), "SL1 Inventory File Is Empty");
  EXPECT_EQ(f.Cells(12, 24, 32), "Please Add At Least One New Item");
  EXPECT_EQ(f.Cells(13, 24, 26), "Or Select Another Location");

  {
    auto t = table::Table::Open((f.dir / "SL1INV.DBF").string());
    ASSERT_OK(t.status());
    // One blank record is enough for the second call to run the procedure.
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Close());
  }
  CHKPROC(*f.app, [&](core::App&) { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST(GuardTest, MissingInventoryOffersRetry) {
  UiFixture f;
  // No table is created here, unlike in the test above.
  f.app->LISTFL = "SL1INV";
  int calls = 0;
  // The answer "q" ends in quitting, without the procedure having run.
  f.Keys("'q'");
  CHKPROC(*f.app, [&](core::App&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(f.app->quitting());
}

}  // namespace
}  // namespace vantor::ui
