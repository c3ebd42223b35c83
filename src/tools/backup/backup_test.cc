/*
 * Runs the backup functions on real files in a scratch folder, from the naming rules and the
 * manifest text to creating, verifying, restoring and pruning archives. The fixture lays out a
 * small data directory and an empty target folder, and its Create fixes the clock, so a test knows
 * each archive's name beforehand. Altered archives come from Rewrite, which streams a good archive
 * through the reader and writer and lets a callback change each member. The lock tests hold a lock
 * through table::Env while a backup is attempted.
 */
#include "tools/backup/backup.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/crc32.h"
#include "platform/table/env.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"
#include "tools/backup/archive_io.h"

namespace vantor::backup {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The files of a folder and their bytes.
std::map<std::string, std::string> Contents(const vantor::testing::ScratchDir& scratch,
                                            const std::string& sub) {
  std::map<std::string, std::string> out;
  // The folder has to exist: directory_iterator throws on a missing one.
  for (const auto& e : fs::directory_iterator(scratch / sub)) {
    // Folders are skipped, so data/A does not count when the data directory is compared with a
    // restored folder.
    if (e.is_regular_file())
      out[e.path().filename().string()] =
          scratch.Read(sub + "/" + e.path().filename().string());
  }
  return out;
}

// A time for the archive's name: 2027-01-02 20:15:<second>.
std::tm At(int second) {
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 mean January 2027.
  std::tm t{};
  t.tm_year = 127;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 20;
  t.tm_min = 15;
  t.tm_sec = second;
  return t;
}

class WholeBackupTest : public ::testing::Test {
 protected:
  WholeBackupTest() {
    fs::create_directory(scratch_ / "data");
    fs::create_directory(scratch_ / "out");
    // The shop's files ...
    Data("SL1INV.DBF", std::string(3000, 'i'));
    // Longer than 500 bytes, because a test changes the byte at index 500.
    Data("SL1INV.DBT", std::string(1024, 'm'));
    // Nine bytes: the test that adds one expects "10 bytes, the MANIFEST says 9".
    Data("RETLOC.DBF", "locations");
    // The narrower mode is what the restore test looks for on the unpacked file.
    Data("CLIENT.DBF", "clients", 0600);
    Data("custno.mem", "10042");
    // It has to be empty here, since an intent file with content makes every backup fail; it is
    // still backed up.
    Data("VANTOR.JNL", "");  // a finished unit's intent file
    // ... and what the program rebuilds or throws away.
    Data("SL1NAME.NTX", "index");
    Data("SCREEN.REP", "report");
    Data("TEMP.DBF", "work");
    Data("SL1INV.DBF.new", "half a rewrite");
    Data("VANTOR.LCK", "");
    fs::create_directory(scratch_ / "data/A");  // the drive folder
  }

  // Called again with the same name it replaces the content, which is how tests fill and empty
  // VANTOR.JNL.
  void Data(const std::string& name, std::string_view bytes, mode_t mode = 0644) {
    scratch_.Write("data/" + name, bytes, mode);
  }
  fs::path data() const { return scratch_ / "data"; }
  fs::path out() const { return scratch_ / "out"; }

  // Each call within a test needs its own `second` while the earlier archive is still there,
  // because a backup refuses a name that exists.
  Result<Created> Create(int second = 0, int keep = kDefaultKeep) {
    CreateOptions options;
    options.keep = keep;
    // No pause between lock tries, so a refused backup does not slow the tests.
    options.lock_wait = std::chrono::milliseconds(0);
    options.now = [second] { return At(second); };
    return CreateBackup(data(), out(), options);
  }

  vantor::testing::ScratchDir scratch_;
};

// Copies the archive `from` to `to` member by member, each passed through
// `change` (its header and its data may be changed).
void Rewrite(const fs::path& from, const fs::path& to,
             const std::function<void(MemberHeader*, std::string*)>& change) {
  // A failing ASSERT returns from the function it stands in, so it needs a void function, and it
  // ends this helper but not the test that called it.
  auto reader = ArchiveReader::Open(from.string());
  ASSERT_OK(reader.status());
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  {
    // The inner block ends the writer's life before the descriptor it writes to is closed.
    auto writer = ArchiveWriter::Open(fd, to.string());
    ASSERT_OK(writer.status());
    MemberHeader header;
    std::string data, piece;
    for (;;) {
      auto more = reader->Next(&header);
      ASSERT_OK(more.status());
      if (!*more) break;
      data.clear();
      // An empty piece marks the end of a member, so the body runs at least once, also for an
      // empty file such as VANTOR.JNL.
      do {
        ASSERT_OK(reader->ReadData(&piece));
        data += piece;
      } while (!piece.empty());
      change(&header, &data);
      // Taken again after the change, so the header agrees with the new data and only the manifest
      // is out of step: RETLOC.DBF with "!" added gets size 10, while the manifest still says 9.
      header.size = data.size();
      ASSERT_OK(writer->BeginMember(header));
      ASSERT_OK(writer->WriteData(data));
    }
    ASSERT_OK(writer->Close());
  }
  ::close(fd);
}

// The names lie close to the border of the rule: TEMPLATE.DBF is data though TEMP.DBF is scratch,
// and client1.ntx and text.$db show that the case of the letters does not matter.
TEST(BackupNamesTest, WhatGoesIntoABackup) {
  const struct {
    const char* name;
    bool backed_up;
  } kCases[] = {
      {"SL1INV.DBF", true},       {"SL1INV.DBT", true},
      {"RETLOC.DBF", true},       {"custno.mem", true},
      {"devices.cfg", true},      {"SALESLOG.TXT", true},
      {"ORDER1.SL1", true},       {"VANTOR.JNL", true},
      {"ZREPORT.DBF", true},      {"TEMPLATE.DBF", true},
      {"SL1NAME.NTX", false},     {"client1.ntx", false},
      {"SCREEN.REP", false},      {"text.$db", false},
      {"TEMP.DBF", false},        {"temp.ntx", false},
      {"TEMP999.DBT", false},     {"temp-z99.dbf", false},
      {"RCOPY.DBF", false},       {"RCOPY.DBT", false},
      {"VANTOR.LCK", false},      {"SL1INV.DBF.new", false},
      {"SL1INV.DBF.swap", false}, {".SL1INV.DBF.a1B2c3", false},
      {".hidden", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsBackedUp(c.name), c.backed_up) << c.name;
}

TEST(BackupNamesTest, ArchiveNamesCarryTheLocalTime) {
  // Second 5 must come out as 05: the fixed width makes names sort in time order.
  EXPECT_EQ(ArchiveName(At(5)), "vantor-20270102-201505.tar.gz");
  EXPECT_TRUE(IsArchiveName("vantor-20270102-201505.tar.gz"));
  // The near misses are a time without seconds, a wrong separator, the hidden temporary name, a
  // letter among the digits and another ending.
  for (const char* other :
       {"vantor-20270102-2015.tar.gz", "vantor-20270102x201505.tar.gz",
        ".vantor-20270102-201505.tar.gz.part", "vantor-2027010a-201505.tar.gz",
        "vantor-20270102-201505.tgz"}) {
    EXPECT_FALSE(IsArchiveName(other)) << other;
  }
}

// The second entry shows that blanks in a name and a size of 0 survive the round trip.
TEST(ManifestTest, ReadsBackWhatItWritesAndRefusesDamagedLines) {
  const std::vector<ManifestEntry> entries = {{"SL1INV.DBF", 3000, 0xdeadbeef},
                                              {"a name with blanks", 0, 0}};
  auto parsed = ParseManifest(EncodeManifest(entries));
  ASSERT_OK(parsed.status());
  EXPECT_EQ(*parsed, entries);
  // Each text has one fault: nothing at all, another format number, a last line without its line
  // end, no name, upper-case hex digits, seven of them instead of eight, a letter in the size, and
  // a size above 18446744073709551615, the largest uint64_t.
  for (const char* bad :
       {"", "vantor-backup manifest 2\n", "vantor-backup manifest 1\ndeadbeef 12 X",
        "vantor-backup manifest 1\ndeadbeef 12\n",
        "vantor-backup manifest 1\nDEADBEEF 12 X\n",
        "vantor-backup manifest 1\ndeadbee 12 X\n",
        "vantor-backup manifest 1\ndeadbeef 1x X\n",
        "vantor-backup manifest 1\ndeadbeef 99999999999999999999 X\n"}) {
    EXPECT_TRUE(ParseManifest(bad).status().IsCorruption()) << bad;
  }
}

TEST_F(WholeBackupTest, CreateVerifyRestoreGivesBackEveryDataFile) {
  auto created = Create();
  ASSERT_OK(created.status());
  EXPECT_EQ(created->archive, out() / "vantor-20270102-201500.tar.gz");
  std::vector<std::string> names;
  for (const ManifestEntry& e : created->files) names.push_back(e.name);
  // Names are in byte order, where capitals come before small letters, so custno.mem is last.
  EXPECT_THAT(names, ElementsAre("CLIENT.DBF", "RETLOC.DBF", "SL1INV.DBF", "SL1INV.DBT",
                                 "VANTOR.JNL", "custno.mem"));
  // Index 2 is SL1INV.DBF in the order checked above.
  EXPECT_EQ(created->files[2].crc, Crc32(std::string(3000, 'i')));
  // Only the archive and the folder's lock are left in the folder.
  for (const auto& e : fs::directory_iterator(out())) {
    const std::string name = e.path().filename().string();
    // A temporary .part archive left behind would fail here.
    EXPECT_TRUE(IsArchiveName(name) || name == ".vantor-backup.lck") << name;
  }

  auto verified = VerifyBackup(created->archive);
  ASSERT_OK(verified.status());
  EXPECT_EQ(*verified, created->files);

  auto restored = RestoreBackup(created->archive, scratch_ / "back");  // made new
  ASSERT_OK(restored.status());
  // Starts from everything in the data directory and takes out what a backup skips, so a file
  // wrongly left out shows up as well as one wrongly put in.
  std::map<std::string, std::string> want = Contents(scratch_, "data");
  for (const char* left_out :
       {"SL1NAME.NTX", "SCREEN.REP", "TEMP.DBF", "SL1INV.DBF.new", "VANTOR.LCK"}) {
    want.erase(left_out);
  }
  EXPECT_EQ(Contents(scratch_, "back"), want);
  struct stat st {};
  // The mask below drops the file type bits of st_mode and leaves the permissions.
  ASSERT_EQ(::stat((scratch_ / "back/CLIENT.DBF").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the customers stay private
}

TEST_F(WholeBackupTest, RestoreRefusesAFolderThatHoldsAnything) {
  auto created = Create();
  ASSERT_OK(created.status());
  fs::create_directory(scratch_ / "busy");
  scratch_.Write("busy/SL1INV.DBF", "today's inventory");
  // One file is enough for a refusal, even though the archive holds a file of the same name; the
  // checks below show it was neither overwritten nor joined by others.
  const Status s = RestoreBackup(created->archive, scratch_ / "busy").status();
  EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
  EXPECT_EQ(scratch_.Read("busy/SL1INV.DBF"), "today's inventory");
  EXPECT_THAT(Contents(scratch_, "busy"), ::testing::SizeIs(1));
}

// A member changed after the backup, or one the manifest does not list,
// fails the check and is named; a restore then writes nothing.
TEST_F(WholeBackupTest, VerifyNamesTheFileThatDiffersFromTheManifest) {
  auto created = Create();
  ASSERT_OK(created.status());
  const struct {
    const char* what;
    std::function<void(MemberHeader*, std::string*)> change;
    const char* named;
  } kCases[] = {
      {"a byte changed",
       [](MemberHeader* h, std::string* d) {
         // The size stays 1024, so only the CRC-32 can reveal the change.
         if (h->name == "SL1INV.DBT") (*d)[500] = 'X';
       },
       "SL1INV.DBT: its content differs"},
      {"bytes added",
       [](MemberHeader* h, std::string* d) {
         if (h->name == "RETLOC.DBF") *d += "!";
       },
       "RETLOC.DBF: 10 bytes, the MANIFEST says 9"},
      {"a member the manifest lacks",
       [](MemberHeader* h, std::string*) {
         // The rename causes two differences, an unlisted CUSTNO.MEM and a missing custno.mem; the
         // message is expected to name the unlisted one.
         if (h->name == "custno.mem") h->name = "CUSTNO.MEM";
       },
       "CUSTNO.MEM: not in the MANIFEST"},
      {"a listed file missing",
       [](MemberHeader* h, std::string* d) {
         // The added line is well formed, so the manifest still parses and the failure comes from
         // comparing it with the members.
         if (h->name == kManifestName) *d += "00000000 0 GONE.DBF\n";
       },
       "GONE.DBF: in the MANIFEST but missing"},
      {"no manifest",
       [](MemberHeader* h, std::string*) {
         if (h->name == kManifestName) h->name = "OTHER";
       },
       "has no MANIFEST"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const fs::path changed = scratch_ / "changed.tar.gz";
    // Rewrite truncates its target, so each case replaces the archive of the case before it.
    Rewrite(created->archive, changed, c.change);
    const Status s = VerifyBackup(changed).status();
    EXPECT_TRUE(s.IsCorruption()) << s.ToString();
    EXPECT_THAT(s.message(), HasSubstr(c.named));
    // All cases share this folder, so a file left by one of them would also show up in the next.
    EXPECT_FALSE(RestoreBackup(changed, scratch_ / "never").ok());
    EXPECT_THAT(Contents(scratch_, "never"), IsEmpty());
  }
}

TEST_F(WholeBackupTest, DamagedCompressionFailsTheCheck) {
  auto created = Create();
  ASSERT_OK(created.status());
  std::string bytes = scratch_.Read("out/vantor-20270102-201500.tar.gz");
  // The gzip stream loses its end, and with it the trailer that holds its checksum and length.
  bytes.resize(bytes.size() / 2);  // cut off half-way
  scratch_.Write("cut.tar.gz", bytes);
  EXPECT_TRUE(VerifyBackup(scratch_ / "cut.tar.gz").status().IsCorruption());
}

// Members that would land outside the folder they are restored into, or
// that are not plain files, are refused before anything is written.
TEST_F(WholeBackupTest, RestoreRefusesMembersThatLeaveTheFolder) {
  auto created = Create();
  ASSERT_OK(created.status());
  for (const char* name : {"../escaped", "/tmp/escaped", "sub/inner", ".."}) {
    SCOPED_TRACE(name);
    const fs::path evil = scratch_ / "evil.tar.gz";
    Rewrite(created->archive, evil, [name](MemberHeader* h, std::string*) {
      // The manifest still lists RETLOC.DBF, so a comparison with it would give Corruption; the
      // InvalidArgument expected below means the name is judged first.
      if (h->name == "RETLOC.DBF") h->name = name;
    });
    const Status s = RestoreBackup(evil, scratch_ / "in").status();
    EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
    EXPECT_THAT(Contents(scratch_, "in"), IsEmpty());
    // From the folder "in", the name "../escaped" would land exactly here.
    EXPECT_FALSE(fs::exists(scratch_ / "escaped"));
  }
}

TEST_F(WholeBackupTest, OnlyTheNewestGenerationsAreKept) {
  // Seconds 0 to 3 make four archives; with two kept, those of seconds 2 and 3 remain.
  for (int second = 0; second < 4; ++second) ASSERT_OK(Create(second, 2).status());
  auto names = ListBackups(out());
  ASSERT_OK(names.status());
  EXPECT_THAT(*names, ElementsAre("vantor-20270102-201502.tar.gz",
                                  "vantor-20270102-201503.tar.gz"));
  auto created = Create(4, 2);
  ASSERT_OK(created.status());
  // The archive of second 4 counts as one of the two kept, so the oldest of the three goes.
  EXPECT_THAT(created->removed, ElementsAre("vantor-20270102-201502.tar.gz"));
  // A failed backup removes nothing.
  Data("VANTOR.JNL", "a unit waiting");
  // A backup that succeeded here would have kept one archive; the refused one must leave both.
  EXPECT_FALSE(Create(5, 1).ok());
  names = ListBackups(out());
  ASSERT_OK(names.status());
  EXPECT_THAT(*names, ElementsAre("vantor-20270102-201503.tar.gz",
                                  "vantor-20270102-201504.tar.gz"));
  // Nor does a clock set back remove the archive just made.
  Data("VANTOR.JNL", "");
  // Second 1 sorts before the archives of seconds 3 and 4, yet with one kept it is those two that
  // go: the new archive is kept whatever its name.
  created = Create(1, 1);
  ASSERT_OK(created.status());
  names = ListBackups(out());
  ASSERT_OK(names.status());
  EXPECT_THAT(*names, ElementsAre("vantor-20270102-201501.tar.gz"));
}

TEST_F(WholeBackupTest, WorkTheProgramHasYetToFinishIsRefused) {
  const struct {
    const char* name;
    const char* bytes;
  } kCases[] = {
      {"VANTOR.JNL", "a unit"},
      {"VANTOR.J07", "a second unit"},
      {"SL1INV.DBF.swap", "SL1INV.DBF.new\nSL1INV.DBF\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Data(c.name, c.bytes);
    const Status s = Create().status();
    EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
    EXPECT_THAT(s.message(), HasSubstr(c.name));
    EXPECT_THAT(*ListBackups(out()), IsEmpty());
    // The fixture's VANTOR.JNL goes back to empty and the other files are removed, so each case
    // has a single cause for its refusal.
    if (std::string_view(c.name) == "VANTOR.JNL") {
      Data(c.name, "");
    } else {
      fs::remove(data() / c.name);
    }
  }
  EXPECT_OK(Create().status());  // an empty VANTOR.J07 would do as well
}

// While the program holds a table (an exclusive lock), the backup waits and
// tries again; given up, it leaves nothing behind.
TEST_F(WholeBackupTest, ATableInUseIsWaitedForAndThenGivenUp) {
  auto held = table::Env::Default()->Open((data() / "SL1INV.DBF").string(),
                                          table::OpenMode::kReadWrite);
  ASSERT_OK(held.status());
  // True asks for the exclusive lock, which keeps out the shared lock a backup needs.
  ASSERT_OK((*held)->TryLock(true));
  CreateOptions options;
  options.lock_tries = 3;
  options.lock_wait = std::chrono::milliseconds(0);
  options.now = [] { return At(0); };
  int waits = 0;
  options.on_busy = [&](const Status& busy) {
    EXPECT_THAT(busy.message(), HasSubstr("SL1INV.DBF"));
    ++waits;
  };
  const Status s = CreateBackup(data(), out(), options).status();
  EXPECT_TRUE(s.IsLocked()) << s.ToString();
  // Three tries have two waits between them; nothing is waited for after the last.
  EXPECT_EQ(waits, 2);
  EXPECT_THAT(*ListBackups(out()), IsEmpty());

  // The program closes the table while the backup waits.
  options.on_busy = [&](const Status&) { held->reset(); };
  // The first wait drops the handle and its lock, so the second of the three tries gets through.
  EXPECT_OK(CreateBackup(data(), out(), options).status());
}

// Two backups into one folder at once: the second is refused and leaves
// the first one's temporary archive alone.
TEST_F(WholeBackupTest, OneBackupAtATimeWritesToAFolder) {
  // Holding the folder's lock file is what makes the folder look busy to the backup below.
  auto running = table::Env::Default()->Open((out() / ".vantor-backup.lck").string(),
                                             table::OpenMode::kCreate);
  ASSERT_OK(running.status());
  ASSERT_OK((*running)->TryLock(true));
  // Its time differs from the 201500 used by Create, so the new backup's own temporary file could
  // not replace it by chance.
  scratch_.Write("out/.vantor-20270102-201459.tar.gz.part", "being written");
  const Status s = Create().status();
  EXPECT_TRUE(s.IsLocked()) << s.ToString();
  EXPECT_EQ(scratch_.Read("out/.vantor-20270102-201459.tar.gz.part"), "being written");
  running->reset();
  EXPECT_OK(Create().status());
  // With the lock free, a .part file belongs to no running backup, and the next backup clears it
  // away; Read gives "<missing>" for a file that is not there.
  EXPECT_EQ(scratch_.Read("out/.vantor-20270102-201459.tar.gz.part"), "<missing>");
}

TEST_F(WholeBackupTest, TheDataDirectoryIsNoBackupFolder) {
  // The added "." makes the two paths differ as text though they name one directory, so comparing
  // the strings would not be enough.
  const Status s = CreateBackup(data(), data() / ".").status();
  EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
}

}  // namespace
}  // namespace vantor::backup
