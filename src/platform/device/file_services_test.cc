#include "platform/device/file_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

// "???-????.DBF", written so that no trigraph appears in the source.
constexpr std::string_view kYearFiles =
    "???"
    "-"
    "????.DBF";

namespace fs = std::filesystem;

TEST(FileServicesTest, SafeJoinRefusesNamesThatLeaveTheFolder) {
  const fs::path dir = "/data/register";
  struct Case {
    std::string_view name;
    bool ok;
  };
  const Case kCases[] = {
      {"PLU_Z0101.TXT", true},
      {"..PLU", true},  // dots inside a name are only dots
      {"a b.txt", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../RETLOC.DBF", false},
      {"/etc/passwd", false},
      {"sub/file", false},
      {"..\\RETLOC.DBF", false},
      {std::string_view("A\0B", 3), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    Result<fs::path> got = SafeJoin(dir, c.name);
    EXPECT_EQ(got.ok(), c.ok);
    if (got.ok()) {
      EXPECT_EQ(got->parent_path(), dir);
    } else {
      EXPECT_TRUE(got.status().IsInvalidArgument());
    }
  }
}

TEST(FileServicesTest, FindsFilesInAnyCase) {
  testing::ScratchDir dir;
  dir.Write("sales.mem", "x");
  EXPECT_TRUE(FileExists(dir / "SALES.MEM"));
  EXPECT_EQ(ResolvePath(dir / "SALES.MEM"), dir / "sales.mem");
  EXPECT_EQ(ResolvePath(dir / "NEW.TXT"),
            dir / "NEW.TXT");  // a new file keeps its spelling
  EXPECT_FALSE(FileExists(dir / "OTHER.MEM"));
}

TEST(FileServicesTest, SizesAreMinusOneForMissingFilesAndWildcards) {
  testing::ScratchDir dir;
  dir.Write("stock.dbf", "12345");
  EXPECT_EQ(FileSizeOrMinusOne(dir / "STOCK.DBF"), 5);
  EXPECT_EQ(FileSizeOrMinusOne(dir / "NONE.DBF"), -1);
  EXPECT_EQ(FileSizeOrMinusOne(dir / "*.DBF"), -1);
  EXPECT_EQ(FileSizeOrMinusOne(dir / "STOCK.DB?"), -1);
  EXPECT_EQ(FileSizeOrMinusOne(dir.path()), -1);  // a folder is not a file
  EXPECT_TRUE(FileSize(dir / "NONE.DBF").status().IsNotFound());
}

TEST(FileServicesTest, EraseFindsTheFileInAnyCase) {
  testing::ScratchDir dir;
  dir.Write("screen.rep", "x");
  ASSERT_OK(EraseFile(dir / "SCREEN.REP"));
  EXPECT_FALSE(FileExists(dir / "screen.rep"));
  EXPECT_TRUE(EraseFile(dir / "SCREEN.REP").IsNotFound());
  EXPECT_OK(EraseIfExists(dir / "SCREEN.REP"));
}

TEST(FileServicesTest, RenameNeverReplacesAnotherFile) {
  testing::ScratchDir dir;
  dir.Write("temp-z99.dbf", "new");
  dir.Write("STOCK.DBF", "old");
  Status s = RenameFile(dir / "TEMP-Z99.DBF", dir / "stock.dbf");
  EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
  EXPECT_EQ(dir.Read("STOCK.DBF"), "old");

  ASSERT_OK(EraseFile(dir / "stock.dbf"));
  ASSERT_OK(RenameFile(dir / "TEMP-Z99.DBF", dir / "STOCK.DBF"));
  EXPECT_EQ(dir.Read("STOCK.DBF"), "new");
  EXPECT_EQ(dir.Read("temp-z99.dbf"), "<missing>");

  EXPECT_TRUE(RenameFile(dir / "NONE.DBF", dir / "X.DBF").IsNotFound());
}

TEST(FileServicesTest, RenameCanChangeOnlyTheCase) {
  testing::ScratchDir dir;
  dir.Write("temp.dbf", "t");
  ASSERT_OK(RenameFile(dir / "temp.dbf", dir / "TEMP.DBF"));
  EXPECT_EQ(ListFiles(dir.path(), "*.*")->at(0).name, "TEMP.DBF");
}

TEST(FileServicesTest, CopyReplacesTheTargetAndKeepsTheTime) {
  testing::ScratchDir dir;
  fs::create_directory(dir / "A");
  std::string bytes("\x03\x00\x1a\r\n\xff", 6);
  fs::path src = dir.Write("ABCINV.DBF", bytes);
  struct utimbuf times = {1000000000, 1000000000};
  ASSERT_EQ(::utime(src.c_str(), &times), 0);
  dir.Write("A/abcinv.dbf", "an older, longer backup");

  ASSERT_OK(CopyFile(dir / "abcinv.dbf", dir / "A/ABCINV.DBF"));
  EXPECT_EQ(dir.Read("A/abcinv.dbf"), bytes);  // the existing spelling is replaced
  Result<std::vector<DirEntry>> listed = ListFiles(dir / "A", "*.*");
  ASSERT_OK(listed.status());
  ASSERT_EQ(listed->size(), 1u);  // no temporary file left behind
  struct stat st;
  ASSERT_EQ(::stat((dir / "A/abcinv.dbf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1000000000);

  EXPECT_TRUE(CopyFile(dir / "NONE.DBF", dir / "A/NONE.DBF").IsNotFound());
  EXPECT_TRUE(CopyFile(src, dir / "NOFOLDER/X.DBF").IsNotFound());
}

TEST(FileServicesTest, ReadsAndWritesWholeFiles) {
  testing::ScratchDir dir;
  std::string text("LINE 1\r\nLINE 2\r\n\x1a\x00", 18);
  ASSERT_OK(WriteFileAtomically(dir / "PO.HDR", text));
  Result<std::string> back = ReadTextFile(dir / "po.hdr");
  ASSERT_OK(back.status());
  EXPECT_EQ(*back, text);
  ASSERT_OK(
      WriteFileAtomically(dir / "po.hdr", "short"));  // replaces, keeps the spelling
  EXPECT_EQ(dir.Read("PO.HDR"), "short");
  EXPECT_EQ(ListFiles(dir.path(), "*.*")->size(), 1u);
  EXPECT_TRUE(ReadTextFile(dir / "NONE.TXT").status().IsNotFound());
}

TEST(FileServicesTest, ListsMatchingFilesSortedWithoutRegardToCase) {
  testing::ScratchDir dir;
  dir.Write("zeta.dbf", "1");
  dir.Write("ALPHA.DBF", "22");
  dir.Write("Beta.dbf", "333");
  dir.Write("notes.txt", "4444");
  dir.Write("README", "5");
  dir.Write(".hidden.dbf", "6");
  fs::create_directory(dir / "SUB.DBF");

  struct Case {
    std::string_view pattern;
    std::vector<std::string> want;
  };
  const Case kCases[] = {
      {"*.DBF", {"ALPHA.DBF", "Beta.dbf", "zeta.dbf"}},
      {"*.*", {"ALPHA.DBF", "Beta.dbf", "notes.txt", "README", "zeta.dbf"}},
      {"*.", {"README"}},
      {"?ETA.*", {"Beta.dbf", "zeta.dbf"}},
      {"*.NTX", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    Result<std::vector<DirEntry>> got = ListFiles(dir.path(), c.pattern);
    ASSERT_OK(got.status());
    std::vector<std::string> names;
    for (const DirEntry& e : *got) names.push_back(e.name);
    EXPECT_EQ(names, c.want);
  }
}

TEST(FileServicesTest, ListingGivesSizeDateAndTime) {
  testing::ScratchDir dir;
  fs::path p = dir.Write("ABC-1995.DBF", "123456");
  struct tm t = {};
  t.tm_year = 95;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_isdst = -1;
  time_t when = mktime(&t);
  struct utimbuf times = {when, when};
  ASSERT_EQ(::utime(p.c_str(), &times), 0);

  Result<std::vector<DirEntry>> got = ListFiles(dir.path(), kYearFiles);
  ASSERT_OK(got.status());
  ASSERT_EQ(got->size(), 1u);
  const DirEntry& e = got->front();
  EXPECT_EQ(e.size, 6u);
  EXPECT_EQ(e.date, value::Date::FromYmd(1995, 12, 31));
  EXPECT_EQ(e.time, "23:05:09");
}

TEST(FileServicesTest, ListingErrors) {
  testing::ScratchDir dir;
  EXPECT_TRUE(ListFiles(dir / "NONE", "*.*").status().IsNotFound());
  EXPECT_TRUE(ListFiles(dir.path(), "../*.*").status().IsInvalidArgument());
}

TEST(FileServicesTest, ReportsFreeSpaceAndMemory) {
  testing::ScratchDir dir;
  Result<uint64_t> disk = FreeDiskBytes(dir.path());
  ASSERT_OK(disk.status());
  EXPECT_GT(*disk, 0u);
  EXPECT_FALSE(FreeDiskBytes(dir / "NONE").ok());

  Result<uint64_t> memory = FreeMemoryKb();
  ASSERT_OK(memory.status());
  EXPECT_GT(*memory, 0u);

  Result<std::string> cwd = CurrentDirectory();
  ASSERT_OK(cwd.status());
  EXPECT_EQ(fs::path(*cwd), fs::current_path());
}

TEST(FileServicesTest, ReadsTheMemoryReport) {
  struct Case {
    std::string_view text;
    int64_t want;  // -1: Corruption
  };
  const Case kCases[] = {
      {"MemTotal:       16314460 kB\nMemFree:          512000 kB\n"
       "MemAvailable:    8123456 kB\n",
       8123456},
      {"MemTotal: 1000 kB\nMemFree: 640 kB\n", 640},  // old kernels
      {"MemTotal: 1000 kB\n", -1},
      {"MemAvailable: lots\n", -1},
      {"", -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<uint64_t> got = ParseMemInfoKb(c.text);
    if (c.want < 0) {
      EXPECT_TRUE(got.status().IsCorruption());
    } else {
      ASSERT_OK(got.status());
      EXPECT_EQ(*got, static_cast<uint64_t>(c.want));
    }
  }
}

}  // namespace
}  // namespace vantor::device
