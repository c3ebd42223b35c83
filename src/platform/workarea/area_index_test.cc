// Index files of an area: building, keeping them right through every kind
// of change, rebuilding the ones that cannot be trusted, and crashes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/index/format.h"
#include "platform/workarea/area.h"
#include "platform/workarea/workarea_testing.h"
#include "testutil/status_testing.h"

namespace vantor::workarea {
namespace {

using testing::AddItem;
using testing::Current;
using testing::Item;
using testing::Num;
using testing::Text;
using testing::Walk;

// The tests drive an Area over a scratch table, change records or tamper with the index files,
// then compare every open index with a fresh build from the table. Damage is done between Close
// and the next Use, since an index is judged when it is opened. Whether that open rebuilt a file
// shows in its inode, its leading bytes, the walk order or the index_rebuilt callback. The last
// two tests make writes fail on demand and kill a writing child process, then check that table and
// indexes still agree.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Member order matters: items_ is built from dir_, and area_ keeps a pointer to settings_.
// Destruction runs in reverse, so the area closes its files while the settings and the directory
// still exist.
class AreaIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_OK(table::Table::Create(items_, testing::ItemFields()));
  }

  // The first file, on prod, controls the order. VAL(plu) gives a numeric key beside the two text
  // keys, so both kinds are maintained together. The names have no extension, so on disk they end
  // in .ntx.
  std::vector<IndexFile> Inventory() const {
    return {
        {dir_ / "name", "prod"}, {dir_ / "code", "VAL(plu)"}, {dir_ / "alpha", "plu"}};
  }

  // Every open index agrees with a fresh build from the table.
  void ExpectIndexesRight(Area& area) {
    // Indexes are numbered from 1; 0 would mean record order, which has no file to check.
    for (int n = 1; n <= area.IndexCount(); ++n) {
      std::string report;
      EXPECT_OK(area.CheckIndex(n, &report));
      EXPECT_TRUE(report.find("agrees") != std::string::npos) << report;
    }
  }

  testing::ScratchDir dir_;
  std::string items_ = dir_ / "ITEMS.DBF";
  Settings settings_;
  Area area_{AreaOptions{.settings = &settings_}};
};

TEST_F(AreaIndexTest, UniqueIndexKeepsTheFirstRecordOfEachKey) {
  ASSERT_OK(area_.Use(items_));
  // In key order these are food (record 4), garden (2 and 5) and tools (1 and 3). A unique build
  // takes the first record of each key, so the walk gives 4,2,1; a plain one gives 4,2,5,1,3.
  const std::vector<Item> items = {
      {"tools", "1"}, {"garden", "2"}, {"tools", "3"}, {"food", "4"}, {"garden", "5"}};
  for (const Item& item : items) ASSERT_OK(AddItem(area_, item));
  ASSERT_OK(area_.CreateIndex(dir_ / "classntx", "prod", /*unique=*/true));
  EXPECT_EQ(Walk(area_), "4,2,1");
  // The switch does the same for an index built without asking.
  settings_.unique = true;
  ASSERT_OK(area_.CreateIndex(dir_ / "temp", "prod"));
  EXPECT_EQ(Walk(area_), "4,2,1");
  // The switch counts when an index is built, so it is cleared before the file of the same name is
  // built again, this time with the repeated keys.
  settings_.unique = false;
  ASSERT_OK(area_.CreateIndex(dir_ / "temp", "prod"));
  EXPECT_EQ(Walk(area_), "4,2,5,1,3");
  // Reopened by name, the file keeps its own unique flag.
  ASSERT_OK(area_.SetIndexes({dir_ / "classntx"}));
  EXPECT_EQ(Walk(area_), "4,2,1");
  EXPECT_EQ(area_.IndexKeyText(1), "prod");
}

TEST_F(AreaIndexTest, IndexesAgreeWithTheTableThroughEveryChange) {
  // None of the files exist yet, so this open builds all three from the empty table and the
  // appends below then maintain them.
  ASSERT_OK(area_.Use(items_, Inventory()));
  for (int i = 1; i <= 40; ++i) {
    // i % 7 gives only seven prod values, so that index holds many equal keys. i * 37 % 101 gives
    // 37, 74, 10 and so on without repeats, so records arrive out of plu order.
    ASSERT_OK(
        AddItem(area_, {"item" + std::to_string(i % 7), std::to_string(i * 37 % 101)}));
  }
  ASSERT_OK(area_.Commit());
  ExpectIndexesRight(area_);

  struct Step {
    const char* name;
    std::function<Status()> run;
  };
  const Step kSteps[] = {
      {"replace keys",
       [&] {
         // The action rewrites the key of the controlling index while the pass follows it, so each
         // record moves in the order under the pass and must still be visited just once. Record 2,
         // with plu 74, becomes A74 and moved, which touches all three keys.
         return area_.ForEach({.for_cond = *area_.Condition("val(plu) > 50")}, [&] {
           VANTOR_RETURN_IF_ERROR(area_.Put("PLU", Text("A" + Current(area_))));
           return area_.Put("PROD", Text("moved"));
         });
       }},
      {"delete",
       [&] { return area_.DeleteAll({.for_cond = *area_.Condition("prod = 'item3'")}); }},
      {"recall",
       [&] {
         VANTOR_RETURN_IF_ERROR(area_.GoTo(5));
         return area_.Recall();
       }},
      {"pack", [&] { return area_.Pack(); }},
      {"append",
       [&] {
         return AddItem(area_, {"new", "7"});
       }},
      {"discard",
       [&] {
         // The change is dropped before any move could write it, so each index must end up with
         // the old key of record 2 and no entry for zzz.
         VANTOR_RETURN_IF_ERROR(area_.GoTo(2));
         VANTOR_RETURN_IF_ERROR(area_.Put("PLU", Text("zzz")));
         area_.DiscardChanges();
         return Status::Ok();
       }},
      {"reindex", [&] { return area_.Reindex(); }},
      {"zap", [&] { return area_.Zap(); }},
      {"append after zap",
       [&] {
         return AddItem(area_, {"one", "1"});
       }},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    ASSERT_OK(step.run());
    // Checking after each step, under its trace name, ties a disagreement to the step that caused
    // it rather than to a later one.
    ExpectIndexesRight(area_);
  }
  ASSERT_OK(area_.Close());

  // Clean files that fit the table open as they are, not rebuilt.
  const ino_t before = Inode(dir_ / "alpha.ntx");
  ASSERT_OK(area_.Use(items_, Inventory()));
  EXPECT_EQ(Inode(dir_ / "alpha.ntx"), before);
  EXPECT_EQ(area_.RecCount(), 1);
  ExpectIndexesRight(area_);
}

TEST_F(AreaIndexTest, UntrustworthyIndexFilesAreRebuiltOnOpen) {
  ASSERT_OK(area_.Use(items_, {{dir_ / "alpha", "plu"}}));
  for (const char* plu : {"30", "10", "20"}) ASSERT_OK(AddItem(area_, {"x", plu}));
  ASSERT_OK(area_.Close());
  const std::string alpha = dir_ / "alpha.ntx";
  // Read after Close, so these bytes are a clean index that the cases below can spoil in one
  // chosen way.
  const std::string good = testing::ReadFileBytes(alpha);

  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  // The fixed seed makes the foreign bytes the same in every run.
  std::mt19937 random(7);
  const Case kCases[] = {
      {"foreign",
       [&] {
         std::string bytes(700, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         testing::WriteFileBytes(alpha, bytes);
       }},
      {"dirty",
       [&] {
         std::string bytes = good;
         // Only the state byte changes; the entries still fit the table, so the dirty mark alone
         // must cause the rebuild.
         bytes[index::kStateOffset] = static_cast<char>(index::kStateDirty);
         testing::WriteFileBytes(alpha, bytes);
       }},
      {"truncated",
       [&] { testing::WriteFileBytes(alpha, good.substr(0, good.size() - 9)); }},
      {"missing", [&] { std::filesystem::remove(alpha); }},
      {"stale",
       [&] {
         // Changed while the index was not open.
         Area plain(AreaOptions{.settings = &settings_});
         // The table is opened without its index while area_ is closed, as Use needs it
         // exclusively. The append leaves four records in the table against three entries in the
         // file.
         ASSERT_OK(plain.Use(items_));
         ASSERT_OK(AddItem(plain, {"y", "15"}));
         ASSERT_OK(plain.Close());
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.damage();
    ASSERT_OK(area_.Use(items_, {{dir_ / "alpha", "plu"}}));
    EXPECT_EQ(area_.IndexPath(1), alpha);
    ExpectIndexesRight(area_);
    ASSERT_OK(area_.Close());
    // Whatever the damage was, the file under the same name is in our own format again after
    // Close.
    EXPECT_EQ(testing::ReadFileBytes(alpha).substr(0, index::kMagic.size()),
              index::kMagic);
  }

  // Without a key to rebuild with, an unusable file is an error.
  testing::WriteFileBytes(alpha, "not an index");
  Status s = area_.Use(items_, {dir_ / "alpha"});
  EXPECT_TRUE(s.IsCorruption()) << s.ToString();
  EXPECT_FALSE(area_.InUse());
  s = area_.Use(items_, {dir_ / "nosuch"});
  EXPECT_TRUE(s.IsNotFound()) << s.ToString();

  // A key given that differs from the file's wins.
  ASSERT_OK(area_.Use(items_, {{dir_ / "alpha", "plu"}}));
  ASSERT_OK(area_.Close());
  ASSERT_OK(area_.Use(items_, {{dir_ / "alpha", "descend(plu)"}}));
  EXPECT_EQ(Walk(area_), "30,20,15,10");
  ASSERT_OK(area_.Close());
  // No key is given here, so the text checked next can only come from the file, which shows that
  // the rebuild stored the new key.
  ASSERT_OK(area_.Use(items_, {dir_ / "alpha"}));
  EXPECT_EQ(area_.IndexKeyText(1), "descend(plu)");
}

// An index made for another table, or for an older state of this one, with
// as many entries as the table has records: only the identity the index
// recorded of its table tells, and the file is rebuilt.
TEST_F(AreaIndexTest, AnIndexOfAnotherTableOrAnOlderStateIsRebuiltOnOpen) {
  std::vector<std::string> rebuilt;
  Area area(
      AreaOptions{.settings = &settings_,
                  .index_rebuilt = [&](const std::string& path, const std::string& why) {
                    rebuilt.push_back(path + ": " + why);
                  }});
  const std::string alpha = dir_ / "alpha.ntx";
  ASSERT_OK(area.Use(items_, {{alpha, "plu"}}));
  for (const char* plu : {"30", "10", "20"}) ASSERT_OK(AddItem(area, {"x", plu}));
  ASSERT_OK(area.Close());
  const std::string own = testing::ReadFileBytes(alpha);

  const std::string other = dir_ / "OTHER.DBF";
  ASSERT_OK(table::Table::Create(other, testing::ItemFields()));
  ASSERT_OK(area.Use(other, {{dir_ / "other.ntx", "plu"}}));
  // Three records and the same key expression as the first table, so neither the entry count nor
  // the key can tell the two indexes apart.
  for (const char* plu : {"1", "3", "2"}) ASSERT_OK(AddItem(area, {"y", plu}));
  ASSERT_OK(area.Close());
  const std::string foreign = testing::ReadFileBytes(dir_ / "other.ntx");

  struct Case {
    const char* name;
    std::function<void()> make;
    std::string why, order;
  };
  // The cases run in this order on one table: the second changes record 2 from 10 to 40 for good,
  // which is why the third expects 20,30,40.
  const Case kCases[] = {
      {"another table's index", [&] { testing::WriteFileBytes(alpha, foreign); },
       "it was written for another table, or another state of this one", "10,20,30"},
      {"a stale copy",
       [&] {
         // The key of record 2 changes after the copy was taken.
         testing::WriteFileBytes(alpha, own);
         ASSERT_OK(area.Use(items_, {{alpha, "plu"}}));
         ASSERT_OK(area.GoTo(2));
         ASSERT_OK(area.Put("PLU", Text("40")));
         ASSERT_OK(area.Close());
         // Put back after Close, so the file still lists record 2 under 10 while the table holds
         // 40; both have three records.
         testing::WriteFileBytes(alpha, own);
       },
       "it was written for another table, or another state of this one", "20,30,40"},
      {"written without its table",
       [&] {
         // Keys are padded to the 12 bytes declared below. Followed as they stand, these entries
         // would visit records 2, 1, 3 and show 40,30,20, so the expected order proves a rebuild
         // from the table.
         std::vector<index::Entry> entries = {
             {"10          ", 2}, {"30          ", 1}, {"40          ", 3}};
         auto made = index::Index::Create(
             alpha, {"plu", index::KeyType::kChar, 12, false}, entries);
         ASSERT_OK(made.status());
       },
       "it records no table it belongs to", "20,30,40"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.make();
    // Cleared after make(), because that may open the table itself and only the reports of the
    // next open count.
    rebuilt.clear();
    ASSERT_OK(area.Use(items_, {{alpha, "plu"}}));
    EXPECT_EQ(rebuilt, std::vector<std::string>{alpha + ": " + c.why});
    EXPECT_EQ(Walk(area), c.order);
    ExpectIndexesRight(area);
    ASSERT_OK(area.Close());
  }
}

// Appends, edits of keys and of other fields, commits, a change of the
// open indexes, a pack, a new day: every index written at the end matches
// its table on the next open, which rebuilds nothing.
TEST_F(AreaIndexTest, ANormalSessionNeverRebuildsAnIndex) {
  std::vector<std::string> rebuilt;
  // Each call gives a new Area with its own date, as if the program had been started again on that
  // day. All of them report into the same list.
  auto session = [&](int day) {
    table::OpenOptions open;
    open.today = *value::Date::FromYmd(2027, 1, day);
    return std::make_unique<Area>(AreaOptions{
        .settings = &settings_,
        .open = open,
        .index_rebuilt = [&](const std::string& path, const std::string& why) {
          rebuilt.push_back(path + ": " + why);
        }});
  };
  auto area = session(1);
  ASSERT_OK(area->Use(items_, Inventory()));
  EXPECT_EQ(rebuilt.size(), 3u);  // missing at first
  for (int i = 1; i <= 30; ++i) {
    ASSERT_OK(AddItem(*area, {"item" + std::to_string(i % 7), std::to_string(i * 3)}));
  }
  ASSERT_OK(area->Close());
  rebuilt.clear();

  // Opens the files left by the session before, does the work, then closes and opens again. The
  // list is not cleared between runs, so a rebuild at either open fails the check.
  const auto run = [&](int day, const std::function<void(Area&)>& work) {
    SCOPED_TRACE(day);
    auto a = session(day);
    ASSERT_OK(a->Use(items_, Inventory()));
    work(*a);
    ASSERT_OK(a->Close());
    ASSERT_OK(a->Use(items_, Inventory()));
    EXPECT_EQ(rebuilt, std::vector<std::string>{});
    ExpectIndexesRight(*a);
    ASSERT_OK(a->Close());
  };
  run(2, [&](Area& a) {
    ASSERT_OK(AddItem(a, {"new", "500"}));
    ASSERT_OK(a.GoTo(5));
    ASSERT_OK(a.Put("ONHAND", Num("7.5")));  // no key changes
    ASSERT_OK(a.Commit());
    ASSERT_OK(a.GoTo(30));
    // Left pending on purpose: Close has to write the record and bring the indexes up to date with
    // it.
    ASSERT_OK(a.Put("PLU", Text("1")));
  });
  run(3, [&](Area& a) {
    ASSERT_OK(a.GoTo(12));
    ASSERT_OK(a.Put("ONHAND", Num("2")));
    ASSERT_OK(a.Put("NOTES", value::Value::Memo("a note")));
    // Opens alpha and name only, leaving code closed for a moment. No record is edited before all
    // three are opened again, so code must still be accepted as it is.
    ASSERT_OK(a.SetIndexes({Inventory()[2], Inventory()[0]}));
    ASSERT_OK(a.SetIndexes(Inventory()));
    ASSERT_OK(a.GoTo(3));
    ASSERT_OK(a.Delete());
  });
  // Pack drops the record marked in the run before and renumbers those after it, so it rebuilds
  // the indexes itself. That is not a rebuild on open and must not be reported.
  run(3, [&](Area& a) { ASSERT_OK(a.Pack()); });
  run(4, [](Area&) {});
}

// Writes fail on demand, as on a full disk.
class FailingEnv : public table::Env {
 public:
  // Read at each write through the pointer every file keeps, so setting it also affects files that
  // are already open.
  bool fail = false;

  Result<std::unique_ptr<table::File>> Open(const std::string& path,
                                            table::OpenMode mode) override {
    auto f = Default()->Open(path, mode);
    if (!f.ok()) return f.status();
    return std::unique_ptr<table::File>(new FailingFile(this, std::move(*f)));
  }
  Status Rename(const std::string& a, const std::string& b) override {
    return Default()->Rename(a, b);
  }
  Status Remove(const std::string& p) override { return Default()->Remove(p); }
  Status SyncDir(const std::string& d) override { return Default()->SyncDir(d); }
  bool Exists(const std::string& p) override { return Default()->Exists(p); }
  Result<std::vector<std::string>> ListDir(const std::string& d) override {
    return Default()->ListDir(d);
  }

 private:
  class FailingFile : public table::File {
   public:
    // The base class is initialised first, so the path is read from the file before base_ takes
    // ownership of it.
    FailingFile(FailingEnv* env, std::unique_ptr<table::File> base)
        : File(base->path()), env_(env), base_(std::move(base)) {}
    Status ReadAt(uint64_t o, size_t n, std::string* out) override {
      return base_->ReadAt(o, n, out);
    }
    Status WriteAt(uint64_t o, std::string_view data) override {
      // Fails before the real file is touched, so no part of the data is written. Reads,
      // truncation, sync and renames still go through.
      if (env_->fail) return Status::IOError("disk full");
      return base_->WriteAt(o, data);
    }
    Result<uint64_t> Size() override { return base_->Size(); }
    Status Truncate(uint64_t s) override { return base_->Truncate(s); }
    Status Sync() override { return base_->Sync(); }
    Status TryLock(bool e) override { return base_->TryLock(e); }

   private:
    FailingEnv* env_;
    std::unique_ptr<table::File> base_;
  };
};

TEST_F(AreaIndexTest, ChangeThatCannotBeWrittenLeavesIndexesWithTheFile) {
  // Declared before the area, because the files the area holds point back to it until they are
  // closed.
  FailingEnv env;
  AreaOptions options{.settings = &settings_};
  options.open.env = &env;
  Area area(options);
  ASSERT_OK(area.Use(items_, {{dir_ / "alpha", "plu"}, {dir_ / "name", "prod"}}));
  ASSERT_OK(AddItem(area, {"a", "1"}));
  ASSERT_OK(AddItem(area, {"b", "2"}));
  ASSERT_OK(area.GoTop());
  ASSERT_OK(area.Put("PLU", Text("9")));
  ASSERT_OK(area.Put("PROD", Text("z")));
  env.fail = true;
  // Leaving the record is what writes it, so the failure surfaces in the move and not in the Put
  // calls above, which changed the keys of both indexes.
  EXPECT_TRUE(area.Skip(1).IsIOError());
  area.DiscardChanges();
  env.fail = false;
  ExpectIndexesRight(area);
  EXPECT_EQ(Walk(area), "1,2");

  // A new record that cannot be written leaves no entry behind.
  ASSERT_OK(AddItem(area, {"c", "3"}));
  env.fail = true;
  EXPECT_FALSE(area.GoTop().ok());
  area.DiscardChanges();
  env.fail = false;
  // The third record was appended but never written, so discarding it takes the count back to two
  // as well as removing its index entries.
  EXPECT_EQ(area.RecCount(), 2);
  ExpectIndexesRight(area);

  // Nor does a change lost when the table is closed.
  ASSERT_OK(area.GoTop());
  ASSERT_OK(area.Put("PLU", Text("5")));
  env.fail = true;
  // Close reports the failed write yet still closes everything, dropping the change; the reopen
  // below must therefore find plu 1 and not 5.
  EXPECT_FALSE(area.Close().ok());
  env.fail = false;
  ASSERT_OK(area.Use(items_, {{dir_ / "alpha", "plu"}, {dir_ / "name", "prod"}}));
  EXPECT_EQ(Walk(area), "1,2");
  ExpectIndexesRight(area);
}

// A child process appends and changes records with three indexes open,
// committing every so often, and is killed at a random moment. Each
// round reopens what the previous one left.
TEST_F(AreaIndexTest, KilledWhileWritingLeavesCommittedRecordsAndRightIndexes) {
  // The moment of each kill is drawn afresh every run; the seed is in the
  // failure message.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int64_t committed = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    // The pipe carries the number of the last committed record from the child, which cannot report
    // anything else once it is killed.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Settings settings;
      Area area(AreaOptions{.settings = &settings});
      // _exit ends the child without running destructors or the rest of the test program, which
      // belong to the parent. Each code names the call that failed.
      if (!area.Use(items_, Inventory()).ok()) _exit(2);
      // Starts after the records left by earlier rounds, so plu equals the record number
      // throughout. The loop has no end of its own; only the kill or a failure stops it.
      for (int64_t i = area.RecCount() + 1;; ++i) {
        const std::string n = std::to_string(i);
        if (!AddItem(area, {"P" + n, n, std::to_string(i % 1000)}).ok()) _exit(3);
        if (i % 3 == 0) {
          // Moves an older record in the prod index, for example record 4 to R9 when i is 9. Its
          // plu is left alone, as the parent checks it later.
          if (!area.GoTo(i / 2).ok() || !area.Put("PROD", Text("R" + n)).ok()) _exit(4);
        }
        if (i % 25 == 0) {
          if (!area.Commit().ok()) _exit(5);
          // Sent only after Commit succeeded, so a number the parent reads is a promise already
          // kept. A kill between the two merely makes the parent expect fewer records.
          if (write(fds[1], &i, sizeof i) != sizeof i) _exit(6);
        }
      }
    }
    // While the parent held a write end open, the read loop below would wait forever instead of
    // seeing the end of the pipe.
    close(fds[1]);
    usleep(std::uniform_int_distribution<useconds_t>(20000, 400000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that left through _exit was not killed by a signal, so an error in its own work
    // fails the test here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;
    int64_t last = 0;
    while (read(fds[0], &last, sizeof last) == sizeof last) committed = last;
    close(fds[0]);

    ASSERT_OK(area_.Use(items_, Inventory()));
    // More records than were reported may have reached the file before the kill, so the count is
    // only a lower bound.
    ASSERT_GE(area_.RecCount(), committed);
    for (int64_t r = 1; r <= committed; ++r) {
      ASSERT_OK(area_.GoTo(r));
      ASSERT_EQ(Current(area_), std::to_string(r)) << "record " << r;
    }
    ExpectIndexesRight(area_);
    // Releases the table so that the next child can open it; committed carries over, as later
    // rounds must keep these records too.
    ASSERT_OK(area_.Close());
  }
}

}  // namespace
}  // namespace vantor::workarea
