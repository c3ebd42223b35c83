/*
 * Runs units of table and file changes through Journal::Apply, stops some of them partway, and
 * checks what Recover makes of the intent file left behind. Three fixtures build on each other: a
 * two-table transfer, a sale-sized unit of held records with two small files, and the same sale
 * with some records given as ready bytes. A crash is played by a forked child that leaves through
 * _exit inside the step hook, after which the parent recovers the same directory. Tests close
 * their tables before they compare the state, so that the comparison reads a freshly opened copy.
 */
#include "platform/table/journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "platform/base/coding.h"
#include "platform/base/crc32.h"
#include "platform/table/table_testing.h"
#include "platform/value/text.h"
#include "testutil/status_testing.h"

namespace vantor::table {
namespace {

using namespace vantor::table::testing;  // NOLINT
using value::Value;

// A transfer of 4 units of item A from location 1 (record 1 goes from 10
// to 6) to location 2 (a new record with 4, and a note).
class JournalTest : public ::testing::Test {
 protected:
  // Also called again inside the loops of later tests: creating the tables anew drops what the
  // pass before left in them, so each pass starts from a count of 10 in SL1 and an empty SL2.
  void SetUp() override {
    for (const char* name : {"SL1INV.DBF", "SL2INV.DBF"}) {
      ASSERT_OK(Table::Create(dir_ / name, {C("PLU", 4), N("ONHAND", 6, 0), M("NOTES")}));
    }
    auto t = Table::Open(dir_ / "SL1INV.DBF");
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Put("PLU", Text("A")));
    ASSERT_OK((*t)->Put("ONHAND", Value::Number(10)));
    // Close writes the pending record, so the 10 is stored before a test opens the table.
    ASSERT_OK((*t)->Close());
  }

  // Opens both tables and stages the transfer in their buffers.
  void Stage(std::unique_ptr<Table>* from, std::unique_ptr<Table>* to) {
    auto a = Table::Open(dir_ / "SL1INV.DBF");
    auto b = Table::Open(dir_ / "SL2INV.DBF");
    ASSERT_OK(a.status());
    ASSERT_OK(b.status());
    // There is no Commit after these Puts: the changed records must still be pending when Apply
    // gets the tables, as it takes each table's changed current record.
    ASSERT_OK((*a)->Put("ONHAND", Value::Number(6)));
    ASSERT_OK((*b)->AppendBlank());
    ASSERT_OK((*b)->Put("PLU", Text("A")));
    ASSERT_OK((*b)->Put("ONHAND", Value::Number(4)));
    ASSERT_OK((*b)->Put("NOTES", Text("from SL1")));
    *from = std::move(*a);
    *to = std::move(*b);
  }

  // "SL1 count: onhand of record 1 | SL2 count: onhand, notes of record 1".
  std::string State() {
    std::string out;
    for (const char* name : {"SL1INV.DBF", "SL2INV.DBF"}) {
      auto t = Table::Open(dir_ / name);
      // An open error becomes part of the compared string, so a failing test shows the reason.
      if (!t.ok()) return t.status().ToString();
      out += std::to_string((*t)->RecCount()) + ":";
      // An empty table has no record to read and gives just its count, as in "1:10,|0:|".
      if ((*t)->RecCount() > 0) {
        out += (*t)->Get("ONHAND").value().number().ToString() + "," +
               (*t)->Get("NOTES").value().text();
      }
      out += "|";
    }
    return out;
  }

  // Stages the transfer in a child process that dies after step
  // `stop_after` of its Apply, as a kill would leave it.
  void CrashAfterStep(int stop_after) {
    pid_t pid = fork();
    if (pid == 0) {
      // The child opens the tables itself, so the parent holds no handle on them when it runs
      // Recover later.
      std::unique_ptr<Table> a, b;
      Stage(&a, &b);
      (void)Journal::Apply(dir_.path(), "transfer of 4 x A", {a.get(), b.get()},
                           [stop_after](int step) {
                             // _exit runs no destructors, so neither table is closed and nothing
                             // still buffered in them gets written on the way out.
                             if (step == stop_after) _exit(0);  // the process dies here
                             return Status::Ok();
                           });
      // Reached when Apply returned without coming to step `stop_after`; the exit code 1 then
      // fails the parent's assertion below.
      _exit(1);
    }
    int status;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // An intent waiting for Recover (a done unit leaves its file empty).
  bool JournalExists(const char* name = kJournalFileName) {
    auto bytes = ReadWholeFile(Env::Default(), dir_ / name);
    return bytes.ok() && !bytes->empty();
  }

  // Children inherit this object through fork, but they end by _exit, so its destructor runs in
  // the parent alone and the directory outlives the simulated crash.
  ScratchDir dir_;
};

TEST_F(JournalTest, ApplyWritesEveryTableAndEmptiesTheIntent) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  int hooks = 0;
  // The record of SL2 is appended, so there is no earlier image and the hook gets a null `before`.
  b->set_before_write([&](int64_t, const RecordImage* before, const RecordImage&) {
    EXPECT_EQ(before, nullptr);
    ++hooks;
    return Status::Ok();
  });
  std::vector<int> steps;
  ASSERT_OK(
      Journal::Apply(dir_.path(), "transfer of 4 x A", {a.get(), b.get()}, [&](int step) {
        steps.push_back(step);
        // The intent has to outlast every step: a crash right after the last record would
        // otherwise leave nothing to finish the unit from.
        EXPECT_TRUE(JournalExists());
        return Status::Ok();
      }));
  // Steps are numbered across the tables, in the order given: SL1's record is 1, SL2's is 2.
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(hooks, 1);
  EXPECT_FALSE(JournalExists());
  a.reset();
  b.reset();
  EXPECT_EQ(State(), "1:6,|1:4,from SL1|");
  // The emptied intent file may still be in the directory; Recover must take it for nothing to do.
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "");
}

// After step 1 only SL1 is written, after step 2 both tables are but the intent is not yet
// emptied. Both must end in the same state; in the second case SL2 still has one record, so the
// append was not made twice.
TEST_F(JournalTest, CrashAfterEachStepIsCompletedByRecover) {
  for (int stop_after : {1, 2}) {
    SCOPED_TRACE(stop_after);
    SetUp();
    CrashAfterStep(stop_after);
    ASSERT_TRUE(JournalExists());
    auto r = Journal::Recover(dir_.path());
    ASSERT_OK(r.status());
    EXPECT_EQ(r->message, "An interrupted change was completed: transfer of 4 x A");
    EXPECT_EQ(r->tables,
              (std::vector<std::string>{dir_ / "SL1INV.DBF", dir_ / "SL2INV.DBF"}));
    EXPECT_FALSE(JournalExists());
    EXPECT_EQ(State(), "1:6,|1:4,from SL1|");
  }
}

TEST_F(JournalTest, TornIntentIsDroppedWithoutTouchingTheTables) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  // An error from the hook stops Apply after step 1 without putting anything back, which yields a
  // complete intent file to cut in half.
  ASSERT_EQ(Journal::Apply(dir_.path(), "t", {a.get(), b.get()},
                           [](int) { return Status::IOError("stop"); })
                .message(),
            "stop");
  // Pending changes are dropped first because closing a table would write them.
  a->DiscardChanges();
  b->DiscardChanges();
  a.reset();
  b.reset();
  // A crash while the intent was being written, before any step: fresh
  // tables beside half an intent.
  const std::string intent = ReadFileBytes(dir_ / kJournalFileName);
  // Step 1 had already stored the 6 in SL1, which a torn intent could not explain; new tables
  // restore the moment before any record was written.
  SetUp();
  WriteFileBytes(dir_ / kJournalFileName, intent.substr(0, intent.size() / 2));
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "");
  EXPECT_FALSE(JournalExists());
  EXPECT_EQ(State(), "1:10,|0:|");
}

// With both records written, SL2 is replaced by a table whose records have another length, so the
// unit cannot be completed. Recover then goes the other way and puts SL1 back from 6 to 10.
TEST_F(JournalTest, TableThatNoLongerFitsMakesRecoverUndoTheChange) {
  CrashAfterStep(2);
  ASSERT_TRUE(JournalExists());
  ASSERT_OK(Table::Create(dir_ / "SL2INV.DBF", {C("OTHER", 1)}));  // replaced meanwhile
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "An interrupted change was undone: transfer of 4 x A");
  auto t = Table::Open(dir_ / "SL1INV.DBF");
  ASSERT_OK(t.status());
  EXPECT_EQ((*t)->Get("ONHAND").value(), Value::Number(10));
}

// SL2's records are not held, so its before-write hook runs during Apply, and its error must fail
// the whole unit, SL1's change included.
TEST_F(JournalTest, FailedStepPutsBackWhatWasWritten) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  b->set_before_write([](int64_t, const RecordImage*, const RecordImage&) {
    return Status::InvalidArgument("index full");
  });
  EXPECT_EQ(Journal::Apply(dir_.path(), "t", {a.get(), b.get()}).message(), "index full");
  EXPECT_FALSE(JournalExists());
  EXPECT_FALSE(a->Changed());
  // Read through the handle that was staged with 6: Apply must also bring the table's own record
  // buffer back, not just the file.
  EXPECT_EQ(a->Get("ONHAND").value(), Value::Number(10));
  // The blank record added by Stage is gone from the open table's count too.
  EXPECT_EQ(b->RecCount(), 0);
  a.reset();
  b.reset();
  EXPECT_EQ(State(), "1:10,|0:|");
}

// A unit that cannot be finished at the start (its tables cannot be
// written) stays; it blocks a later unit that touches its tables, but no
// other, and a later Recover still finishes it.
TEST_F(JournalTest, UnitThatCannotBeFinishedBlocksOnlyItsOwnTables) {
  ASSERT_OK(Table::Create(dir_ / "SL3INV.DBF", {C("PLU", 4), N("ONHAND", 6, 0)}));
  CrashAfterStep(1);
  ASSERT_TRUE(JournalExists());

  FaultyEnv full_disk;
  // No byte may be written through this Env, so Recover can read the intent but cannot write the
  // tables.
  full_disk.fail_after_bytes = 0;
  OpenOptions on_full_disk;
  on_full_disk.env = &full_disk;
  auto held = Journal::Recover(dir_.path(), on_full_disk);
  ASSERT_OK(held.status());
  EXPECT_EQ(held->message, "");
  // rfind with position 0 matches at the start only, so this checks the prefix and leaves the
  // reason in the parentheses open.
  EXPECT_EQ(held->blocked_message.rfind(
                "An interrupted change could not be finished: transfer of 4 x A (", 0),
            0u)
      << held->blocked_message;
  // Both tables of the unit are blocked, although step 1 had written just SL1: finishing the unit
  // later will write SL2 as well.
  EXPECT_EQ(held->blocked_tables,
            (std::vector<std::string>{dir_ / "SL1INV.DBF", dir_ / "SL2INV.DBF"}));
  EXPECT_TRUE(JournalExists());

  // A blocked table can still be opened and changed in memory; the refusal comes from Apply.
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  Status refused = Journal::Apply(dir_.path(), "t", {a.get(), b.get()});
  EXPECT_TRUE(refused.IsInvalidArgument());
  EXPECT_EQ(refused.message(),
            "SL1INV.DBF waits for an interrupted change to be finished (transfer of 4 x "
            "A); start VANTOR again to finish it");
  // The refused transfer is still pending in both tables, and closing them would write it outside
  // any unit.
  a->DiscardChanges();
  b->DiscardChanges();
  a.reset();
  b.reset();

  // Another table is not held up; its unit takes a name of its own.
  {
    auto other = Table::Open(dir_ / "SL3INV.DBF");
    ASSERT_OK(other.status());
    ASSERT_OK((*other)->AppendBlank());
    ASSERT_OK((*other)->Put("ONHAND", Value::Number(3)));
    std::vector<std::string> during;
    // The name is looked up while the unit runs, since VANTOR.JNL is taken by the waiting transfer
    // and the new intent should appear as VANTOR.J01. Once Apply returns, that file no longer
    // holds an intent.
    ASSERT_OK(Journal::Apply(dir_.path(), "count", {other->get()}, [&](int) {
      during = Env::Default()->ListDir(dir_.path()).value();
      return Status::Ok();
    }));
    EXPECT_NE(std::find(during.begin(), during.end(), "VANTOR.J01"), during.end());
    EXPECT_FALSE(JournalExists("VANTOR.J01"));
  }

  // Without the failing Env the same intent can now be finished; the count unit applied in between
  // has not disturbed it.
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "An interrupted change was completed: transfer of 4 x A");
  EXPECT_EQ(r->blocked_message, "");
  EXPECT_FALSE(JournalExists());
  EXPECT_EQ(State(), "1:6,|1:4,from SL1|");
  // Once the transfer is finished, its tables accept new units again.
  Stage(&a, &b);
  EXPECT_OK(Journal::Apply(dir_.path(), "again", {a.get(), b.get()}));
}

// A sale-sized unit: several records of one table changed (one of them
// twice), two records appended to another, a log appended to and a small
// file replaced.
class ManyRecordsTest : public JournalTest {
 protected:
  void SetUp() override {
    JournalTest::SetUp();
    auto t = Table::Open(dir_ / "SL1INV.DBF");
    ASSERT_OK(t.status());
    for (int i = 2; i <= 4; ++i) {
      ASSERT_OK((*t)->AppendBlank());
      ASSERT_OK((*t)->Put("ONHAND", Value::Number(10 * i)));
    }
    ASSERT_OK((*t)->Close());
    // Four bytes long, which is the size an append to the log has to start from.
    ASSERT_OK(WriteFileAtomically(Env::Default(), dir_ / "LOG.TXT", "old\n"));
    ASSERT_OK(WriteFileAtomically(Env::Default(), dir_ / "day.mem", "day 1"));
  }

  // Holds the changes: records 1 and 3 of SL1 lose 1 (record 1 twice),
  // SL2 gets two records.
  void Stage(std::unique_ptr<Table>* inv, std::unique_ptr<Table>* other) {
    auto a = Table::Open(dir_ / "SL1INV.DBF");
    auto b = Table::Open(dir_ / "SL2INV.DBF");
    ASSERT_OK(a.status());
    ASSERT_OK(b.status());
    // Holding must start before the first change: from here on, moving to another record keeps the
    // changed one in memory, where it would otherwise be stored.
    ASSERT_OK((*a)->HoldChanges());
    ASSERT_OK((*b)->HoldChanges());
    // Coming back to record 1 makes its second Get read the held 9, not the stored 10: 10 goes to
    // 9, then to 8, while record 3 goes from 30 to 29.
    for (int64_t r : {1, 3, 1}) {
      ASSERT_OK((*a)->GoTo(r));
      const value::Decimal n = (*a)->Get("ONHAND").value().number();
      ASSERT_OK((*a)->Put("ONHAND", Value::Number(n - 1)));
    }
    for (const char* plu : {"X", "Y"}) {
      ASSERT_OK((*b)->AppendBlank());
      ASSERT_OK((*b)->Put("PLU", Text(plu)));
    }
    *inv = std::move(*a);
    *other = std::move(*b);
  }

  // Runs `apply` (staging the unit and applying it with the hook given)
  // in a child process that dies after step `stop_after`, as a kill would
  // leave it.
  void CrashAfter(int stop_after,
                  const std::function<void(const Journal::StepHook&)>& apply) {
    pid_t pid = fork();
    if (pid == 0) {
      // `apply` opens and stages the tables as well, so all of that happens in the child and the
      // parent keeps no open table.
      apply([stop_after](int step) {
        if (step == stop_after) _exit(0);  // the process dies here
        return Status::Ok();
      });
      _exit(1);
    }
    int status;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // These follow the records in the step count: with two records in each table, the log is step 5
  // and the day file step 6.
  std::vector<FileChange> Files() const {
    return {{dir_ / "LOG.TXT", FileChange::Kind::kAppend, "sale 1\n"},
            {dir_ / "day.mem", FileChange::Kind::kReplace, "day 2"}};
  }

  // "onhand of SL1's records | PLUs of SL2 | log | day".
  std::string Everything() {
    std::string out;
    auto a = Table::Open(dir_ / "SL1INV.DBF");
    auto b = Table::Open(dir_ / "SL2INV.DBF");
    if (!a.ok() || !b.ok()) return "cannot open";
    (void)(*a)->ScanRecords(1, 99, [&](int64_t r, std::string_view bytes) {
      // Fields are numbered from 0 in the order they were created: 1 is ONHAND, 0 is PLU. The
      // upper bound 99 lies past the last record, where the scan simply ends.
      out += (*a)->GetFrom(bytes, r, 1).value().number().ToString() + ",";
      return Status::Ok();
    });
    out += "|" + std::to_string((*b)->RecCount()) + ":";
    (void)(*b)->ScanRecords(1, 99, [&](int64_t r, std::string_view bytes) {
      // PLU is four characters wide, so the padding is trimmed to let "X" and "Y" read as "XY".
      out += value::TrimRight((*b)->GetFrom(bytes, r, 0).value().text());
      return Status::Ok();
    });
    out += "|" + ReadWholeFile(Env::Default(), dir_ / "LOG.TXT").value();
    out += "|" + ReadWholeFile(Env::Default(), dir_ / "day.mem").value();
    return out;
  }

  // Record 1 lost 2 and record 3 lost 1. SL2 has two records, the log gained a line and the day
  // file was replaced; a log line written twice would show here.
  static constexpr char kDone[] = "8,20,29,40,|2:XY|old\nsale 1\n|day 2";
  static constexpr char kBefore[] = "10,20,30,40,|0:|old\n|day 1";
};

TEST_F(ManyRecordsTest, HeldRecordsAreReadBackAndWrittenOnlyByApply) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  ASSERT_OK(a->GoTo(1));
  EXPECT_EQ(a->Get("ONHAND").value().number().ToString(), "8");
  EXPECT_EQ(b->RecCount(), 2);
  // While a table holds changes, a single Commit is refused, as it would store one record outside
  // the unit.
  EXPECT_TRUE(a->Commit().IsInvalidArgument());
  std::string seen;
  // A scan passes over the held images too, in record order, and not just over what is stored.
  ASSERT_OK(a->ScanRecords(1, 9, [&](int64_t r, std::string_view bytes) {
    seen += a->GetFrom(bytes, r, 1).value().number().ToString() + ",";
    return Status::Ok();
  }));
  EXPECT_EQ(seen, "8,20,29,40,");
  std::string stored;
  // ReadStored goes past the held images to the file. A record is one flag byte, four of PLU, then
  // six of ONHAND, so the count starts at byte 5.
  ASSERT_OK(a->ReadStored(a->header_length(), 13, &stored));
  EXPECT_EQ(stored.substr(5, 6), "    10") << "nothing written before the unit";
  ASSERT_OK(Journal::Apply(dir_.path(), "sale 1", {a.get(), b.get()}, Files()));
  EXPECT_FALSE(a->holding());
  EXPECT_EQ(a->HeldCount(), 0u);
  a.reset();
  b.reset();
  EXPECT_EQ(Everything(), kDone);
}

// Held changes differ here from a plain pending record, which Close writes: a unit that was never
// applied must leave nothing behind.
TEST_F(ManyRecordsTest, HeldChangesAreDroppedWhenTheTableIsClosed) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  ASSERT_OK(a->Close());
  ASSERT_OK(b->Close());
  EXPECT_EQ(Everything(), kBefore);
}

TEST_F(ManyRecordsTest, CrashAtAnyStepIsCompletedOnceByRecover) {
  // Steps: records 1 and 3 of SL1, the two of SL2, the log, the day file.
  for (int stop_after = 1; stop_after <= 6; ++stop_after) {
    SCOPED_TRACE(stop_after);
    // Tables and both files go back to their starting content; without that, the log would keep
    // the line of the pass before.
    SetUp();
    CrashAfter(stop_after, [this](const Journal::StepHook& hook) {
      std::unique_ptr<Table> a, b;
      Stage(&a, &b);
      (void)Journal::Apply(dir_.path(), "sale 1", {a.get(), b.get()}, Files(), hook);
    });
    ASSERT_TRUE(JournalExists());
    // Whatever step the child reached, the rest is done and nothing is done twice. After step 5,
    // for instance, the log already holds "sale 1", and writing it again from its old size of 4
    // leaves a single line.
    auto r = Journal::Recover(dir_.path());
    ASSERT_OK(r.status());
    EXPECT_EQ(r->message, "An interrupted change was completed: sale 1");
    EXPECT_EQ(r->tables,
              (std::vector<std::string>{dir_ / "SL1INV.DBF", dir_ / "SL2INV.DBF"}));
    EXPECT_EQ(Everything(), kDone);
  }
}

TEST_F(ManyRecordsTest, ReplacedTableUndoesTheRecordsAndTheFiles) {
  pid_t pid = fork();
  if (pid == 0) {
    std::unique_ptr<Table> a, b;
    Stage(&a, &b);
    (void)Journal::Apply(dir_.path(), "sale 1", {a.get(), b.get()}, Files(),
                         [](int step) {
                           // Step 6 is the last one, so the undo has to take back every record and
                           // both files.
                           if (step == 6) _exit(0);
                           return Status::Ok();
                         });
    _exit(1);
  }
  int status;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // SL2 was replaced by an empty table of another layout.
  ASSERT_OK(Table::Create(dir_ / "SL2INV.DBF", {C("PLU", 9)}));
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "An interrupted change was undone: sale 1");
  // The "0:" of SL2 comes from its replacement, which is empty; the other three parts show the
  // undo, with the log cut back to "old".
  EXPECT_EQ(Everything(), kBefore);
}

TEST_F(ManyRecordsTest, FailedWriteOfAFilePutsBackRecordsAndFiles) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  std::vector<FileChange> files = Files();
  // The directory does not exist, so this append fails as the seventh step, after four records and
  // two files have been written.
  files.push_back({dir_ / "no-such-dir/x.txt", FileChange::Kind::kAppend, "x"});
  EXPECT_FALSE(Journal::Apply(dir_.path(), "sale 1", {a.get(), b.get()}, files).ok());
  EXPECT_FALSE(a->holding());
  EXPECT_FALSE(JournalExists());
  a.reset();
  b.reset();
  EXPECT_EQ(Everything(), kBefore);
}

// The same unit with SL1's two records given directly, as changed bytes
// of the records as stored; SL2 holds its appended ones.
class GivenRecordsTest : public ManyRecordsTest {
 protected:
  void Give(std::unique_ptr<Table>* inv, std::unique_ptr<Table>* other,
            std::vector<RecordChange>* changes) {
    auto a = Table::Open(dir_ / "SL1INV.DBF");
    auto b = Table::Open(dir_ / "SL2INV.DBF");
    ASSERT_OK(a.status());
    ASSERT_OK(b.status());
    ASSERT_OK((*b)->HoldChanges());
    for (const char* plu : {"X", "Y"}) {
      ASSERT_OK((*b)->AppendBlank());
      ASSERT_OK((*b)->Put("PLU", Text(plu)));
    }
    // Record 3 is given before record 1 on purpose, to show that the caller need not sort the
    // changes.
    for (const auto& [recno, onhand] : {std::pair{3, 29}, std::pair{1, 8}}) {
      ASSERT_OK((*a)->GoTo(recno));
      // The new image starts as a copy of the stored record, and PutIn alters the copy alone. The
      // table itself has no pending change, which Apply demands of a table with given records. The
      // pointer stays good after the move below, since moving a unique_ptr leaves the Table where
      // it is.
      RecordChange c{a->get(), recno, std::string((*a)->Current().bytes())};
      ASSERT_OK((*a)->PutIn(&c.after, 1, Value::Number(onhand)));
      changes->push_back(std::move(c));
    }
    *inv = std::move(*a);
    *other = std::move(*b);
  }
  Status ApplyGiven(const std::vector<RecordChange>& changes, Table* held,
                    const Journal::StepHook& hook = {}) {
    return Journal::Apply(dir_.path(), "sale 1", changes, {held}, Files(), hook);
  }
  void GiveAndApply(const Journal::StepHook& hook) {
    std::unique_ptr<Table> a, b;
    std::vector<RecordChange> changes;
    Give(&a, &b, &changes);
    (void)ApplyGiven(changes, b.get(), hook);
  }
};

TEST_F(GivenRecordsTest, ApplyWritesThemWithTheHeldRecordsAndFiles) {
  std::unique_ptr<Table> a, b;
  std::vector<RecordChange> changes;
  Give(&a, &b, &changes);
  std::vector<int64_t> hooked;
  // The before-write hook runs for given records as well, with the stored record as `before`, so
  // an index can follow the change.
  a->set_before_write(
      [&](int64_t recno, const RecordImage* before, const RecordImage& after) {
        EXPECT_NE(before, nullptr);
        EXPECT_NE(before->bytes(), after.bytes());
        hooked.push_back(recno);
        return Status::Ok();
      });
  // Leaves the table standing on a record the unit is about to change; the Get after Apply then
  // shows whether its buffer was read again (29) or is stale (30).
  ASSERT_OK(a->GoTo(3));
  ASSERT_OK(ApplyGiven(changes, b.get()));
  // The records are written in ascending order, though given as 3, 1.
  EXPECT_EQ(hooked, (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(a->Get("ONHAND").value().number().ToString(), "29") << "read again";
  EXPECT_FALSE(JournalExists());
  a.reset();
  b.reset();
  EXPECT_EQ(Everything(), kDone);
}

TEST_F(GivenRecordsTest, CrashAtAnyStepIsCompletedOnceByRecover) {
  // Steps: records 1 and 3 of SL1, the two of SL2, the log, the day file.
  for (int stop_after = 1; stop_after <= 6; ++stop_after) {
    SCOPED_TRACE(stop_after);
    SetUp();
    CrashAfter(stop_after, [this](const Journal::StepHook& hook) { GiveAndApply(hook); });
    auto r = Journal::Recover(dir_.path());
    ASSERT_OK(r.status());
    EXPECT_EQ(r->message, "An interrupted change was completed: sale 1");
    EXPECT_EQ(Everything(), kDone);
  }
}

// What stays of a record in the intent is what the unit changes in it.
TEST_F(GivenRecordsTest, IntentKeepsOnlyTheChangedBytesOfARecord) {
  {
    auto t = Table::Open(dir_ / "SL1INV.DBF");
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->GoTo(3));
    // Puts a recognisable text in a field the unit leaves alone; finding it in the intent would
    // mean that unchanged bytes were kept.
    ASSERT_OK((*t)->Put("PLU", Text("QZQZ")));
    ASSERT_OK((*t)->Close());
  }
  CrashAfter(1, [this](const Journal::StepHook& hook) { GiveAndApply(hook); });
  auto intent = ReadWholeFile(Env::Default(), dir_ / kJournalFileName);
  ASSERT_OK(intent.status());
  EXPECT_EQ(intent->find("QZQZ"), std::string::npos);
  // Record 3's ONHAND goes from "    30" to "    29": its last two bytes,
  // before and after.
  EXPECT_NE(intent->find("3029"), std::string::npos);
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  auto t = Table::Open(dir_ / "SL1INV.DBF");
  ASSERT_OK(t.status());
  ASSERT_OK((*t)->GoTo(3));
  // Recovery has to lay the changed bytes over the stored record, so the PLU survives although the
  // intent knows nothing of it.
  EXPECT_EQ((*t)->Get("PLU").value().text(), "QZQZ");
  EXPECT_EQ((*t)->Get("ONHAND").value().number().ToString(), "29");
}

// Records a unit cannot take as given are refused before anything is
// written.
TEST_F(GivenRecordsTest, RecordsThatCannotBeGivenAreRefused) {
  struct Case {
    const char* what;
    // Breaks one thing in a unit that is otherwise valid, so the refusal can only come from that.
    std::function<void(Table* a, std::vector<RecordChange>* changes)> spoil;
  };
  // The first change given is record 3, so that is the one spoiled; the number 5 is one past SL1's
  // four records.
  const std::vector<Case> cases = {
      {"a record twice", [](Table*, auto* c) { c->push_back(c->front()); }},
      {"past the last record", [](Table*, auto* c) { c->front().recno = 5; }},
      {"bytes of another length", [](Table*, auto* c) { c->front().after += "x"; }},
      {"no table", [](Table*, auto* c) { c->front().table = nullptr; }},
      {"a changed current record",
       [](Table* a, auto*) { ASSERT_OK(a->Put("ONHAND", Value::Number(1))); }},
      {"changes held", [](Table* a, auto*) { ASSERT_OK(a->HoldChanges()); }},
  };
  // No SetUp is needed between the cases: a refused unit writes nothing, so each one finds the
  // starting state again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Table> a, b;
    std::vector<RecordChange> changes;
    Give(&a, &b, &changes);
    c.spoil(a.get(), &changes);
    EXPECT_TRUE(ApplyGiven(changes, b.get()).IsInvalidArgument());
    EXPECT_FALSE(JournalExists());
    a->DiscardChanges();  // the table's own change, which Close would write
    a.reset();
    b.reset();
    EXPECT_EQ(Everything(), kBefore);
  }
}

// An intent of the second format, whole record images and a file step,
// written by a program before this one, is finished.
TEST_F(ManyRecordsTest, IntentOfTheSecondFormatIsStillFinished) {
  std::unique_ptr<Table> a, b;
  Stage(&a, &b);
  std::vector<JournalStep> steps;
  for (int64_t recno : {1, 3}) {
    JournalStep& s = steps.emplace_back();
    s.table_path = dir_ / "SL1INV.DBF";
    s.recno = recno;
    s.old_count = 4;
    // Takes the old image from the file, at the header length plus recno - 1 whole records;
    // Current() below gives the held image as the new one.
    ASSERT_OK(a->ReadStored(a->header_length() + (recno - 1) * a->record_length(),
                            static_cast<size_t>(a->record_length()), &s.before));
    ASSERT_OK(a->GoTo(recno));
    s.after = std::string(a->Current().bytes());
  }
  // Both tables let go of their changes, so the recovered values can only come from the intent
  // built here.
  b->DropHeld();
  a->DropHeld();
  a.reset();
  b.reset();
  JournalStep log;
  log.kind = JournalStep::Kind::kAppend;
  log.table_path = dir_ / "LOG.TXT";
  // The log's size before the unit: "old" and its newline.
  log.old_count = 4;
  log.after = "sale 1\n";
  steps.push_back(log);
  std::string payload;
  const std::string what = "sale 1";
  // The payload is the description with its length in front, the number of steps, then the steps
  // one after another.
  PutFixed32(&payload, static_cast<uint32_t>(what.size()));
  payload += what;
  PutFixed32(&payload, static_cast<uint32_t>(steps.size()));
  for (const JournalStep& s : steps) s.EncodeTo(&payload, 2);
  // In front of the payload stand the mark, the format version, the payload's length and its
  // checksum, 16 bytes in all.
  std::string file = "VJNL";
  PutFixed32(&file, 2);
  PutFixed32(&file, static_cast<uint32_t>(payload.size()));
  PutFixed32(&file, Crc32(payload));
  ASSERT_OK(WriteFileAtomically(Env::Default(), dir_ / kJournalFileName, file + payload));
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "An interrupted change was completed: sale 1");
  // SL2 and the day file keep their old content because this intent has no step for them.
  EXPECT_EQ(Everything(), "8,20,29,40,|0:|old\nsale 1\n|day 1");
}

// The first format has no kind byte in its steps and so covers records only; version 1 goes both
// to EncodeTo and into the file header, and the two must agree.
TEST_F(JournalTest, IntentOfTheFirstFormatIsStillFinished) {
  auto t = Table::Open(dir_ / "SL1INV.DBF");
  ASSERT_OK(t.status());
  JournalStep step;
  step.table_path = dir_ / "SL1INV.DBF";
  step.recno = 1;
  step.old_count = 1;
  // Copied before the Put, which changes the buffer these bytes come from.
  step.before = std::string((*t)->Current().bytes());
  ASSERT_OK((*t)->Put("ONHAND", Value::Number(6)));
  step.after = std::string((*t)->Current().bytes());
  (*t)->DiscardChanges();
  t->reset();
  std::string payload;
  const std::string what = "transfer of 4 x A";
  PutFixed32(&payload, static_cast<uint32_t>(what.size()));
  payload += what;
  PutFixed32(&payload, 1);
  step.EncodeTo(&payload, 1);
  std::string file = "VJNL";
  PutFixed32(&file, 1);
  PutFixed32(&file, static_cast<uint32_t>(payload.size()));
  PutFixed32(&file, Crc32(payload));
  ASSERT_OK(WriteFileAtomically(Env::Default(), dir_ / kJournalFileName, file + payload));
  auto r = Journal::Recover(dir_.path());
  ASSERT_OK(r.status());
  EXPECT_EQ(r->message, "An interrupted change was completed: transfer of 4 x A");
  EXPECT_EQ(State(), "1:6,|0:|");
}

}  // namespace
}  // namespace vantor::table
