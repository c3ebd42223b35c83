/*
 * Runs the table layer against real files in a scratch directory, checking both what the calls
 * return and which bytes end up on disk. A fixture builds a small table with a memo file; the
 * tests then reopen it, overwrite its bytes, or make writes and packs fail at a chosen point, and
 * look at what the next open makes of the result. Many expectations are byte offsets worked out
 * from the field widths, so a change to the sample fields moves them. Towards the end, forked
 * processes check locking and the survival of committed records after a kill, and the last test
 * covers the file name rules.
 */
#include "platform/table/table.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/coding.h"
#include "platform/table/file_names.h"
#include "platform/table/table_testing.h"
#include "testutil/status_testing.h"

namespace vantor::table {
namespace {

using namespace vantor::table::testing;  // NOLINT
using value::Date;
using value::Value;

// A fixed day makes the header's date bytes and the names of damaged copies, such as
// ITEMS.DBF.damaged-20240517, predictable.
const Date kToday = *Date::FromYmd(2024, 5, 17);

// With 8 bytes for a date, 1 for a logical and 10 for a memo pointer, the widths add up to 43; the
// leading delete flag makes a record 44 bytes. NOTES is field 5 and starts 34 bytes into the
// record.
std::vector<Field> ItemFields() {
  return {C("PROD", 12), N("QTY", 5, 0), N("PRICE", 7, 2),
          D("LASTUPD"),  L("PRTFLAG"),   M("NOTES")};
}

// gtest builds a new fixture for every test, so no table left by one test is seen by another.
class TableTest : public ::testing::Test {
 protected:
  OpenOptions Options() const {
    OpenOptions o;
    o.today = kToday;
    return o;
  }
  // A failed open is recorded as a test failure and gives a null pointer; it does not end the test
  // by itself.
  std::unique_ptr<Table> OpenTable(const std::string& name = "ITEMS.DBF",
                                   Env* env = nullptr) {
    OpenOptions o = Options();
    o.env = env;
    auto t = Table::Open(dir_ / name, o);
    EXPECT_OK(t.status());
    return t.ok() ? std::move(*t) : nullptr;
  }
  // ITEMS.DBF with `n` records: PROD "item<i>", QTY i, NOTES "note <i>"
  // for odd i.
  void MakeItems(int n) {
    // An ASSERT that fails in here returns from this helper only, and the test that called it goes
    // on.
    ASSERT_OK(Table::Create(dir_ / "ITEMS.DBF", ItemFields(), Options()));
    auto t = OpenTable();
    ASSERT_NE(t, nullptr);
    for (int i = 1; i <= n; ++i) {
      ASSERT_OK(t->AppendBlank());
      ASSERT_OK(t->Put("PROD", Text("item" + std::to_string(i))));
      ASSERT_OK(t->Put("QTY", Value::Number(i)));
      if (i % 2 == 1) ASSERT_OK(t->Put("NOTES", Text("note " + std::to_string(i))));
    }
    // Appended records may still be waiting in memory at this point. Close writes them, so a test
    // can read or overwrite the file's bytes straight afterwards.
    ASSERT_OK(t->Close());
  }
  // Character values come back padded to the field's width, which is why the expected strings are
  // 12 characters long: "item1" is followed by seven spaces.
  std::string Prod(Table& t) { return t.Get("PROD").value().text(); }
  // Lists the record numbers a forward pass visits, with deleted-record hiding and the filter
  // applied. It moves the table and leaves it at end of file.
  std::vector<int64_t> Walk(Table& t) {
    std::vector<int64_t> seen;
    EXPECT_OK(t.GoTop());
    while (!t.Eof()) {
      seen.push_back(t.RecNo());
      EXPECT_OK(t.Skip(1));
    }
    return seen;
  }

  ScratchDir dir_;
};

TEST_F(TableTest, CreateWritesAnEmptyTableAndMemoFile) {
  ASSERT_OK(Table::Create(dir_ / "items", ItemFields(), Options()));
  const std::string dbf = ReadFileBytes(dir_ / "items.dbf");
  // 32 bytes of fixed header, 32 for each of six fields, the 0x0D terminator and the 0x1A end byte
  // come to 226.
  ASSERT_EQ(dbf.size(), 32u + 6 * 32 + 1 + 1);
  // The first byte tells whether a memo file belongs to the table: 0x83 here, and 0x03 for
  // PLAIN.DBF below, which gets no memo file.
  EXPECT_EQ(static_cast<uint8_t>(dbf[0]), 0x83);
  // The date is stored as year less 1900, month and day: 0x7C is 124, so 2024, then 5 and 17.
  EXPECT_EQ(dbf.substr(1, 3), "\x7C\x05\x11");
  EXPECT_EQ(dbf.substr(4, 4), std::string(4, '\0'));
  EXPECT_EQ(dbf[dbf.size() - 2], 0x0D);
  EXPECT_EQ(dbf.back(), 0x1A);
  const std::string dbt = ReadFileBytes(dir_ / "items.dbt");
  ASSERT_EQ(dbt.size(), 512u);
  // An empty memo file is a single 512-byte header block. Its first four bytes, low byte first,
  // give the next free block, which is 1. The explicit length keeps the zero bytes in the expected
  // string.
  EXPECT_EQ(dbt.substr(0, 4), std::string("\x01\0\0\0", 4));

  ASSERT_OK(Table::Create(dir_ / "PLAIN.DBF", {C("A", 3)}, Options()));
  EXPECT_EQ(static_cast<uint8_t>(ReadFileBytes(dir_ / "PLAIN.DBF")[0]), 0x03);
  EXPECT_FALSE(Env::Default()->Exists(dir_ / "PLAIN.DBT"));

  auto t = OpenTable("ITEMS");  // any case, extension added
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FieldCount(), 6);
  EXPECT_EQ(t->field(2), N("PRICE", 7, 2));
  EXPECT_EQ(t->FieldIndex("notes"), 5);
  EXPECT_EQ(t->FieldIndex("NOPE"), -1);
  EXPECT_EQ(t->RecCount(), 0);
  // With no records the table stands at both ends at once.
  EXPECT_TRUE(t->Eof());
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->LastUpdate(), kToday);
  EXPECT_TRUE(t->warnings().empty());
}

TEST_F(TableTest, CreateReplacesAnExistingTableUnderItsOwnSpelling) {
  MakeItems(3);
  ASSERT_OK(Table::Create(dir_ / "items.dbf", {C("X", 2)}, Options()));
  auto names = Env::Default()->ListDir(dir_.path());
  ASSERT_OK(names.status());
  // The name asked for differs only in case, so the file on disk keeps its spelling. On a file
  // system that tells case apart, a careless create would leave two tables side by side.
  EXPECT_EQ(std::count(names->begin(), names->end(), "ITEMS.DBF"), 1);
  EXPECT_EQ(std::count(names->begin(), names->end(), "items.dbf"), 0);
  auto t = OpenTable();
  EXPECT_EQ(t->RecCount(), 0);
  EXPECT_EQ(t->FieldCount(), 1);
}

TEST_F(TableTest, ValuesRoundTripThroughTheFile) {
  ASSERT_OK(Table::Create(dir_ / "ITEMS.DBF", ItemFields(), Options()));
  // The sizes lie on both sides of the 512-byte memo block, with an empty text and one of several
  // blocks at the ends.
  const std::vector<size_t> memo_sizes = {0, 1, 511, 512, 513, 5000};
  {
    auto t = OpenTable();
    for (size_t size : memo_sizes) {
      ASSERT_OK(t->AppendBlank());
      std::string memo(size, 'm');
      // Two characters are replaced by two, so the memo keeps its size; the bound i + 1 < size
      // stops the last pair from running past the end and lengthening it.
      for (size_t i = 60; i + 1 < size; i += 61) memo.replace(i, 2, "\r\n");
      ASSERT_OK(t->Put("NOTES", Text(memo)));
      ASSERT_OK(t->Put("PROD", Text("  caf\x82")));
      ASSERT_OK(t->Put("QTY", Num("-42")));
      ASSERT_OK(t->Put("PRICE", Num("-0.125")));
      ASSERT_OK(t->Put("LASTUPD", Day(2000, 2, 29)));
      ASSERT_OK(t->Put("PRTFLAG", Bool(true)));
    }
    ASSERT_OK(t->AppendBlank());  // a blank record
    ASSERT_OK(t->Close());
  }
  auto t = OpenTable();
  // One record for each of the six memo sizes, and the blank one appended last.
  ASSERT_EQ(t->RecCount(), 7);
  for (size_t i = 0; i < memo_sizes.size(); ++i) {
    SCOPED_TRACE(memo_sizes[i]);
    ASSERT_OK(t->GoTo(static_cast<int64_t>(i + 1)));
    const std::string memo = t->Get("NOTES").value().text();
    EXPECT_EQ(memo.size(), memo_sizes[i]);
    // Leading spaces are kept and the value is filled up to width 12: six characters stored, six
    // spaces added.
    EXPECT_EQ(t->Get("PROD").value(), Text("  caf\x82      "));
    EXPECT_EQ(t->Get("QTY").value(), Num("-42"));
    // PRICE has two decimals, and -0.125 is rounded away from zero to -0.13 when it is stored.
    EXPECT_EQ(t->Get("PRICE").value(), Num("-0.13"));
    EXPECT_EQ(t->Get("LASTUPD").value(), Day(2000, 2, 29));
    EXPECT_EQ(t->Get("PRTFLAG").value(), Bool(true));
    EXPECT_FALSE(t->IsBlank(1));
  }
  ASSERT_OK(t->GoTo(7));
  EXPECT_EQ(t->Get("PROD").value(), Text(std::string(12, ' ')));
  EXPECT_EQ(t->Get("QTY").value(), Num("0"));
  // A number never entered reads as 0, the same as a stored zero; IsBlank is what tells the two
  // apart.
  EXPECT_TRUE(t->IsBlank(1));
  EXPECT_TRUE(t->Get("LASTUPD").value().date().IsBlank());
  EXPECT_EQ(t->Get("PRTFLAG").value(), Bool(false));
  EXPECT_EQ(t->Get("NOTES").value(), Value::Memo(""));
  EXPECT_TRUE(t->IsBlank(5));

  // The record bytes are the published text forms.
  const std::string dbf = ReadFileBytes(dir_ / "ITEMS.DBF");
  const size_t rec1 = 32 + 6 * 32 + 1;
  // The first of the three leading spaces is the delete flag of a live record; the other two
  // belong to the text.
  EXPECT_EQ(dbf.substr(rec1, 1 + 12), "   caf\x82      ");
  // Offset 13 skips the flag and PROD. Numbers are right-aligned text, the date is YYYYMMDD, and
  // the ten spaces at the end are the memo pointer: an empty memo takes no block.
  EXPECT_EQ(dbf.substr(rec1 + 13, 5 + 7 + 8 + 1 + 10), "  -42  -0.1320000229T          ");
}

TEST_F(TableTest, PutRefusesNumbersThatDoNotFitAndKeepsTheOldValue) {
  MakeItems(1);
  auto t = OpenTable();
  // 99999 fills all five places of QTY, so it is the largest value that fits; 123456 needs six.
  ASSERT_OK(t->Put("QTY", Value::Number(99999)));
  Status s = t->Put("QTY", Value::Number(123456));
  EXPECT_TRUE(s.IsInvalidArgument());
  EXPECT_EQ(s.message(), "value 123456 does not fit field QTY (N 5.0)");
  EXPECT_EQ(t->Get("QTY").value(), Num("99999"));
  // The value is rounded to the field's decimals before the message is made: 99999.995 becomes
  // 100000.00, nine characters for a width of seven.
  s = t->Put("PRICE", Num("99999.995"));
  EXPECT_EQ(s.message(), "value 100000.00 does not fit field PRICE (N 7.2)");
  EXPECT_EQ(t->Put("QTY", Text("12")).message(),
            "field QTY (N 5.0) cannot hold a C value");
  EXPECT_TRUE(t->Put("NOPE", Text("x")).IsNotFound());
}

TEST_F(TableTest, PutCellCopiesStoredBytesOfTheSameWidthOnly) {
  MakeItems(2);
  auto t = OpenTable();
  ASSERT_OK(t->GoTo(1));
  // Record 1 is copied into a string of its own, because the next line moves the table to another
  // record.
  const std::string first(t->Current().bytes());
  ASSERT_OK(t->GoTo(2));
  for (const char* field : {"PROD", "QTY"}) {
    const int i = t->FieldIndex(field);
    // Offsets start at 1 to step over the delete flag, so PROD lies at 1 and QTY at 1 + 12 = 13.
    size_t at = 1;
    for (int k = 0; k < i; ++k) at += static_cast<size_t>(t->field(k).width);
    ASSERT_OK(t->PutCell(i, std::string_view(first).substr(at, t->field(i).width)));
  }
  EXPECT_TRUE(t->PutCell(t->FieldIndex("QTY"), "12").IsInvalidArgument());
  // These ten bytes have exactly the width of a memo pointer and are still refused: a block number
  // means something only in the memo file it came from, so copying it as a plain cell is not
  // allowed.
  EXPECT_TRUE(t->PutCell(t->FieldIndex("NOTES"), "         1").IsInvalidArgument());
  ASSERT_OK(t->Close());
  t = OpenTable();
  ASSERT_OK(t->GoTo(2));
  EXPECT_EQ(Prod(*t), "item1       ");
  EXPECT_EQ(t->Get("QTY").value(), Num("1"));
}

TEST_F(TableTest, EndOfFileIsAPhantomRecordOfBlanks) {
  MakeItems(3);
  auto t = OpenTable();
  // Every number outside 1 to 3 leads to the same place, one past the last record, and GoTo itself
  // reports no error.
  for (int64_t n : {0, 4, 99, -1}) {
    SCOPED_TRACE(n);
    ASSERT_OK(t->GoTo(n));
    EXPECT_TRUE(t->Eof());
    EXPECT_FALSE(t->Bof());
    EXPECT_EQ(t->RecNo(), 4);
    EXPECT_EQ(Prod(*t), std::string(12, ' '));
    EXPECT_EQ(t->Get("QTY").value(), Num("0"));
    EXPECT_TRUE(t->IsBlank(1));
    EXPECT_EQ(t->Get("NOTES").value(), Value::Memo(""));
    // The phantom record can be read like a blank one, but there is nothing in the file behind it
    // to change or mark.
    EXPECT_TRUE(t->Put("QTY", Value::Number(1)).IsInvalidArgument());
    EXPECT_TRUE(t->Delete().IsInvalidArgument());
  }
}

TEST_F(TableTest, SkipMovesInRecordOrderWithEofAndBof) {
  MakeItems(3);
  auto t = OpenTable();
  EXPECT_EQ(t->RecNo(), 1);
  EXPECT_FALSE(t->Bof());
  // Moving back from the first record leaves the table on it and raises Bof; there is no phantom
  // record in front.
  ASSERT_OK(t->Skip(-1));
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->RecNo(), 1);
  // The next move counts from record 1, where the table really stands, and clears Bof: 1 + 2 is 3.
  ASSERT_OK(t->Skip(2));
  EXPECT_EQ(t->RecNo(), 3);
  EXPECT_FALSE(t->Bof());
  ASSERT_OK(t->Skip(1));
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(t->RecNo(), 4);
  // Skipping forward at end of file is no error and changes nothing.
  ASSERT_OK(t->Skip(1));
  EXPECT_TRUE(t->Eof());
  // The phantom counts as position 4, so one step back from it lands on the last record.
  ASSERT_OK(t->Skip(-1));
  EXPECT_FALSE(t->Eof());
  EXPECT_EQ(t->RecNo(), 3);
  ASSERT_OK(t->Skip(-5));
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->RecNo(), 1);
  ASSERT_OK(t->GoBottom());
  EXPECT_EQ(t->RecNo(), 3);
  ASSERT_OK(t->Skip(5));
  EXPECT_TRUE(t->Eof());
}

TEST_F(TableTest, HiddenDeletedRecordsAndFiltersArePassedOver) {
  MakeItems(6);
  auto t = OpenTable();
  for (int64_t r : {1, 4, 6}) {
    ASSERT_OK(t->GoTo(r));
    ASSERT_OK(t->Delete());
  }
  // Deleted records are still visited here; marking them hides nothing until
  // set_show_deleted(false).
  EXPECT_EQ(Walk(*t), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  t->set_show_deleted(false);
  EXPECT_EQ(Walk(*t), (std::vector<int64_t>{2, 3, 5}));
  ASSERT_OK(t->GoBottom());
  EXPECT_EQ(t->RecNo(), 5);
  ASSERT_OK(t->GoTo(2));
  // Record 1 is deleted and hidden, so nothing visible lies before record 2. The table stays on 2
  // and reports Bof, just as it would on a real first record.
  ASSERT_OK(t->Skip(-1));
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->RecNo(), 2);
  // The filter is stored in the table it reads from, so it takes a plain pointer and holds no
  // ownership. It judges the record the table is on at that moment.
  Table* raw = t.get();
  t->set_filter([raw]() -> Result<bool> {
    auto q = raw->Get("QTY");
    if (!q.ok()) return q.status();
    return q->number() > value::Decimal(2);
  });
  // Of the visible records 2, 3 and 5, the filter drops 2, whose QTY is not above 2.
  EXPECT_EQ(Walk(*t), (std::vector<int64_t>{3, 5}));
  // When nothing passes, GoTop ends as it does on an empty table, at both ends.
  t->set_filter([]() -> Result<bool> { return false; });
  ASSERT_OK(t->GoTop());
  EXPECT_TRUE(t->Eof());
  EXPECT_TRUE(t->Bof());
  t->set_filter([]() -> Result<bool> { return Status::InvalidArgument("bad filter"); });
  // An error from the filter comes out of the move that called it, instead of being taken as "does
  // not match".
  EXPECT_EQ(t->GoTop().message(), "bad filter");
  t->set_filter({});
  t->set_show_deleted(true);
  EXPECT_EQ(Walk(*t).size(), 6u);
}

TEST_F(TableTest, DeleteMarksTheRecordInTheFile) {
  MakeItems(2);
  {
    auto t = OpenTable();
    ASSERT_OK(t->GoTo(2));
    ASSERT_OK(t->Delete());
    EXPECT_TRUE(t->Deleted());
    ASSERT_OK(t->Close());
  }
  // Record 2 starts at 225 + 44 = 269, and its first byte is the delete flag.
  const size_t rec2 = 32 + 6 * 32 + 1 + 1 + 12 + 5 + 7 + 8 + 1 + 10;
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF")[rec2], '*');
  auto t = OpenTable();
  ASSERT_OK(t->GoTo(2));
  EXPECT_TRUE(t->Deleted());
  ASSERT_OK(t->Recall());
  // Going away and back writes the record and then reads it again, so the check does not rest on
  // the image still held in memory.
  ASSERT_OK(t->GoTo(1));
  ASSERT_OK(t->GoTo(2));
  EXPECT_FALSE(t->Deleted());
}

TEST_F(TableTest, AppendedRecordIsCountedAtOnceAndWrittenWhenLeft) {
  MakeItems(2);
  auto t = OpenTable();
  ASSERT_OK(t->AppendBlank());
  EXPECT_EQ(t->RecNo(), 3);
  EXPECT_EQ(t->RecCount(), 3);
  ASSERT_OK(t->Put("PROD", Text("new")));
  const std::string before = ReadFileBytes(dir_ / "ITEMS.DBF");
  // RecCount already includes the new record while the count in the file, at bytes 4 to 7, is
  // still 2.
  EXPECT_EQ(DecodeFixed32(AsBytes(before).data() + 4), 2u);
  ASSERT_OK(t->GoTo(1));
  const std::string after = ReadFileBytes(dir_ / "ITEMS.DBF");
  EXPECT_EQ(DecodeFixed32(AsBytes(after).data() + 4), 3u);
  // The file grows by exactly one record, because the new record starts where the end byte was and
  // a new end byte follows it.
  EXPECT_EQ(after.size(), before.size() + static_cast<size_t>(t->record_length()));
  EXPECT_EQ(after.back(), 0x1A);
  ASSERT_OK(t->GoTo(3));
  EXPECT_EQ(Prod(*t), "new         ");
}

// The header's count and the records the file holds.
std::pair<uint32_t, size_t> CountAndRecordsOnFile(const std::string& path, Table& t) {
  const std::string bytes = ReadFileBytes(path);
  // Integer division drops the end byte and any part of a record: a file with two records has 314
  // bytes, 314 - 225 = 89, and 89 / 44 is 2.
  return {DecodeFixed32(AsBytes(bytes).data() + 4),
          (bytes.size() - static_cast<size_t>(t.header_length())) /
              static_cast<size_t>(t.record_length())};
}

TEST_F(TableTest, AppendsInARowWaitInMemoryUntilTheRecordIsLeftOtherwise) {
  MakeItems(2);
  const std::string path = dir_ / "ITEMS.DBF";
  auto t = OpenTable();
  // Starting another append leaves the previous record without writing it, unlike a GoTo or a read
  // of another record. The memo texts wait along with their records.
  for (int i = 3; i <= 5; ++i) {
    ASSERT_OK(t->AppendBlank());
    ASSERT_OK(t->Put("PROD", Text("new" + std::to_string(i))));
    ASSERT_OK(t->Put("NOTES", Text("note " + std::to_string(i))));
  }
  EXPECT_EQ(t->RecCount(), 5);
  EXPECT_EQ(CountAndRecordsOnFile(path, *t), std::make_pair(2u, size_t{2}));
  ASSERT_OK(t->GoTo(4));  // a read sends them all, the changed current one too
  EXPECT_EQ(Prod(*t), "new4        ");
  EXPECT_EQ(t->Get("NOTES").value().text(), "note 4");
  EXPECT_EQ(CountAndRecordsOnFile(path, *t), std::make_pair(5u, size_t{5}));
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.back(), 0x1A);

  // Appends waiting when the table is packed or zapped are not lost or left over.
  ASSERT_OK(t->AppendBlank());
  ASSERT_OK(t->Put("PROD", Text("six")));
  ASSERT_OK(t->AppendBlank());
  ASSERT_OK(t->Put("PROD", Text("seven")));
  ASSERT_OK(t->Delete());
  ASSERT_OK(t->Pack());
  // Five records were on file and two were waiting. The pack writes both first and then drops
  // "seven", which was already marked deleted, so six remain.
  EXPECT_EQ(t->RecCount(), 6);
  ASSERT_OK(t->GoBottom());
  EXPECT_EQ(Prod(*t), "six         ");
  ASSERT_OK(t->AppendBlank());
  ASSERT_OK(t->AppendBlank());
  // Two blank records are waiting here; they must not turn up behind the emptied table when it is
  // next written.
  ASSERT_OK(t->Zap());
  EXPECT_EQ(t->RecCount(), 0);
  ASSERT_OK(t->Close());
  EXPECT_EQ(OpenTable()->RecCount(), 0);
}

TEST_F(TableTest, FailedWriteOfWaitingAppendsKeepsThemForTheNextTry) {
  MakeItems(2);
  FaultyEnv env;
  {
    auto t = OpenTable("ITEMS.DBF", &env);
    ASSERT_NE(t, nullptr);
    for (int i = 3; i <= 5; ++i) {
      ASSERT_OK(t->AppendBlank());
      ASSERT_OK(t->Put("PROD", Text("new" + std::to_string(i))));
    }
    // Ten more bytes are fewer than one 44-byte record, so the write of the three waiting ones
    // breaks off inside the run.
    env.fail_after_bytes = env.written + 10;
    EXPECT_TRUE(t->Commit().IsIOError());
    EXPECT_TRUE(t->Changed());  // the current record, as if its own write failed
    EXPECT_EQ(t->RecNo(), 5);
    env.fail_after_bytes = -1;  // room again
    // The retry has to write all three again over whatever the failed attempt left. The later open
    // without warnings shows that no torn remainder stayed behind.
    ASSERT_OK(t->Commit());
  }
  auto t = OpenTable();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->warnings().empty());
  EXPECT_EQ(Walk(*t), (std::vector<int64_t>{1, 2, 3, 4, 5}));
  ASSERT_OK(t->GoTo(4));
  EXPECT_EQ(Prod(*t), "new4        ");
}

TEST_F(TableTest, DiscardChangesDropsAnUnwrittenRecord) {
  MakeItems(2);
  auto t = OpenTable();
  ASSERT_OK(t->Put("PROD", Text("changed")));
  // For a record that exists in the file this brings back the stored contents; for a new one,
  // below, it takes the append itself back, so the count falls from 3 to 2 and the table is at end
  // of file.
  t->DiscardChanges();
  EXPECT_EQ(Prod(*t), "item1       ");
  ASSERT_OK(t->AppendBlank());
  t->DiscardChanges();
  EXPECT_EQ(t->RecCount(), 2);
  EXPECT_TRUE(t->Eof());
}

TEST_F(TableTest, BeforeWriteSeesBothImagesAndCanStopTheWrite) {
  MakeItems(2);
  auto t = OpenTable();
  struct Call {
    int64_t recno;
    bool had_before;
    std::string before_prod, after_prod, after_notes;
  };
  std::vector<Call> calls;
  // The hook captures this by reference, so the test can change its answer between writes without
  // setting a new hook.
  Status answer;
  t->set_before_write(
      [&](int64_t recno, const RecordImage* before, const RecordImage& after) {
        calls.push_back({recno, before != nullptr,
                         before ? before->Get(0).value().text() : "",
                         after.Get(0).value().text(), after.Get(5).value().text()});
        return answer;
      });
  ASSERT_OK(t->GoTo(1));
  ASSERT_OK(t->Skip(1));  // nothing changed: no call
  EXPECT_TRUE(calls.empty());
  // Two fields are changed but the hook is called once, when the record is left, and it sees both
  // changes together.
  ASSERT_OK(t->Put("PROD", Text("renamed")));
  ASSERT_OK(t->Put("NOTES", Text("fresh")));
  ASSERT_OK(t->GoTop());
  ASSERT_OK(t->AppendBlank());
  ASSERT_OK(t->Put("PROD", Text("third")));
  answer = Status::InvalidArgument("duplicate key");
  EXPECT_EQ(t->Commit().message(), "duplicate key");
  // A refusal from the hook leaves the record current and still changed, so the caller can correct
  // it and commit again.
  EXPECT_TRUE(t->Changed());
  EXPECT_EQ(t->RecNo(), 3);
  answer = Status::Ok();
  ASSERT_OK(t->Commit());
  // The three calls are the edit of record 2, the refused commit and the accepted one. An attempt
  // counts even when the hook stops it.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].recno, 2);
  EXPECT_TRUE(calls[0].had_before);
  EXPECT_EQ(calls[0].before_prod, "item2       ");
  EXPECT_EQ(calls[0].after_prod, "renamed     ");
  EXPECT_EQ(calls[0].after_notes, "fresh");
  EXPECT_EQ(calls[2].recno, 3);
  // An appended record has no earlier image, and the hook gets a null pointer for it.
  EXPECT_FALSE(calls[2].had_before);
  EXPECT_EQ(calls[2].after_prod, "third       ");
}

TEST_F(TableTest, ChangedMemoGoesToNewBlocksAndTheOldImageStillReads) {
  MakeItems(1);
  auto t = OpenTable();
  // The pointer begins 34 bytes into the record, after the flag, PROD, QTY, PRICE, LASTUPD and
  // PRTFLAG.
  const uint32_t old_block =
      DecodeMemoPointer(t->Current().bytes().substr(1 + 12 + 5 + 7 + 8 + 1)).value();
  ASSERT_OK(t->Put("NOTES", Text("a longer replacement text")));
  std::string before_notes;
  t->set_before_write([&](int64_t, const RecordImage* before, const RecordImage&) {
    before_notes = before->Get(5).value().text();
    return Status::Ok();
  });
  ASSERT_OK(t->Commit());
  // The old image still holds the old block number, and that block was not overwritten, so its
  // text can be read while the new one is being written.
  EXPECT_EQ(before_notes, "note 1");
  const uint32_t new_block =
      DecodeMemoPointer(t->Current().bytes().substr(1 + 12 + 5 + 7 + 8 + 1)).value();
  // The new text would fit into the old 512-byte block as well; it goes to a later block all the
  // same.
  EXPECT_GT(new_block, old_block);
  EXPECT_EQ(t->Get("NOTES").value().text(), "a longer replacement text");
}

TEST_F(TableTest, LastUpdateIsStampedOnlyWhenSomethingChanges) {
  MakeItems(1);
  SetBytes(dir_ / "ITEMS.DBF", 1, "\x5F\x01\x02");  // 1995-01-02
  {
    OpenOptions o = Options();
    o.today = *Date::FromYmd(2030, 1, 1);
    auto t = Table::Open(dir_ / "ITEMS.DBF", o);
    ASSERT_OK(t.status());
    // Opening, moving and closing are not changes, so the old date has to stay even though the
    // table was opened with a much later day.
    ASSERT_OK((*t)->GoBottom());
    ASSERT_OK((*t)->Close());
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF").substr(1, 3), "\x5F\x01\x02");
    t = Table::Open(dir_ / "ITEMS.DBF", o);
    ASSERT_OK((*t)->Put("QTY", Value::Number(5)));
    ASSERT_OK((*t)->Close());
  }
  // 0x82 is 130, the year 2030 less 1900.
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF").substr(1, 3), "\x82\x01\x01");
  EXPECT_EQ(OpenTable()->LastUpdate(), *Date::FromYmd(2030, 1, 1));
}

TEST_F(TableTest, PackRemovesDeletedRecordsAndCompactsTheMemoFile) {
  MakeItems(6);
  auto t = OpenTable();
  for (int64_t r : {1, 2, 5}) {
    ASSERT_OK(t->GoTo(r));
    ASSERT_OK(t->Delete());
  }
  ASSERT_OK(t->GoTo(3));
  ASSERT_OK(t->Put("NOTES", Text("rewritten, leaving an unused text behind")));
  // Four blocks at this point at least: the header and the notes of records 1, 3 and 5.
  const size_t dbt_before = ReadFileBytes(dir_ / "ITEMS.DBT").size();
  ASSERT_OK(t->Pack());
  EXPECT_EQ(t->RecCount(), 3);
  // A pack ends at the top of the table, wherever it stood before.
  EXPECT_EQ(t->RecNo(), 1);
  std::vector<std::string> prods, notes;
  for (int64_t r = 1; r <= 3; ++r) {
    ASSERT_OK(t->GoTo(r));
    prods.push_back(Prod(*t));
    notes.push_back(t->Get("NOTES").value().text());
  }
  // Records 3, 4 and 6 have become 1, 2 and 3. Only the first has a note, since even-numbered
  // items were made without one.
  EXPECT_EQ(prods,
            (std::vector<std::string>{"item3       ", "item4       ", "item6       "}));
  EXPECT_EQ(notes, (std::vector<std::string>{"rewritten, leaving an unused text behind",
                                             "", ""}));
  ASSERT_OK(t->AppendBlank());
  ASSERT_OK(t->Put("NOTES", Text("after pack")));
  ASSERT_OK(t->Close());
  // The header block, the rewritten note and "after pack" take one block each. The texts of
  // dropped records and the replaced note are gone.
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBT").size(), 3 * 512u);
  EXPECT_LT(3 * 512u, dbt_before);
  // Neither a temporary file nor the swap marker may outlive a successful pack.
  EXPECT_FALSE(Env::Default()->Exists(dir_ / "ITEMS.DBF.new"));
  EXPECT_FALSE(Env::Default()->Exists(dir_ / "ITEMS.DBF.swap"));
  t = OpenTable();
  EXPECT_EQ(t->RecCount(), 4);
  ASSERT_OK(t->GoTo(4));
  EXPECT_EQ(t->Get("NOTES").value().text(), "after pack");
}

TEST_F(TableTest, ZapEmptiesTableAndMemoFile) {
  MakeItems(4);
  auto t = OpenTable();
  ASSERT_OK(t->Zap());
  EXPECT_EQ(t->RecCount(), 0);
  EXPECT_TRUE(t->Eof());
  ASSERT_OK(t->Close());
  // Only the memo header block is left, and the table is down to its 226 bytes without records, as
  // if newly created.
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBT").size(), 512u);
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF").size(), 32u + 6 * 32 + 1 + 1);
}

// Byte 29 names the code page: 437 on every table written anew, another
// tool's value kept while only records change.
TEST_F(TableTest, TablesWrittenAnewSayCodePage437) {
  MakeItems(2);
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF")[29], '\x01');
  SetByte(dir_ / "ITEMS.DBF", 29, '\x57');
  auto t = OpenTable();
  ASSERT_NE(t, nullptr);
  ASSERT_OK(t->AppendBlank());
  ASSERT_OK(t->Put("PROD", Text("more")));
  ASSERT_OK(t->Delete());
  ASSERT_OK(t->Commit());
  // The commit has updated the record count in the same header, so this shows that the bytes
  // around the count were left alone.
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF")[29], '\x57');
  ASSERT_OK(t->Pack());
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF")[29], '\x01');
  ASSERT_OK(t->Close());
  SetByte(dir_ / "ITEMS.DBF", 29, '\x00');
  t = OpenTable();
  ASSERT_OK(t->Zap());
  ASSERT_OK(t->Close());
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF")[29], '\x01');
}

TEST_F(TableTest, PackStoppedBeforeTheRenamesLeavesTheOriginalWhole) {
  MakeItems(4);
  const std::string dbf = ReadFileBytes(dir_ / "ITEMS.DBF");
  const std::string dbt = ReadFileBytes(dir_ / "ITEMS.DBT");
  OpenOptions o = Options();
  // The hook is asked at named points of the rebuild, and an error from it acts as a crash there.
  // "pack:written" comes when both new files are complete and synced but nothing has been renamed.
  o.fault_hook = [](std::string_view point) {
    return point == "pack:written" ? Status::IOError("crash") : Status::Ok();
  };
  {
    auto t = Table::Open(dir_ / "ITEMS.DBF", o);
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->Delete());
    ASSERT_OK((*t)->Commit());
    EXPECT_EQ((*t)->Pack().message(), "crash");
  }
  // The delete was committed before the pack, so the expected file differs from the first one in a
  // single byte, the flag of record 1 at offset 225. The date does not differ, because both writes
  // carry the same day.
  std::string marked = dbf;
  marked[32 + 6 * 32 + 1] = '*';
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), marked);
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBT"), dbt);
  EXPECT_EQ(OpenTable()->RecCount(), 4);
}

TEST_F(TableTest, PackInterruptedBetweenTheRenamesIsFinishedByTheNextOpen) {
  MakeItems(4);
  OpenOptions o = Options();
  // The memo file is the first step of the swap, so this point lies after its rename and before
  // the table's.
  o.fault_hook = [](std::string_view point) {
    return point == "pack:renamed-1" ? Status::IOError("crash") : Status::Ok();
  };
  {
    auto t = Table::Open(dir_ / "ITEMS.DBF", o);
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->Delete());  // record 1 and its memo go
    EXPECT_EQ((*t)->Pack().message(), "crash");
  }
  // The new memo file is in place beside the old table: only the marker
  // knows how to finish.
  EXPECT_TRUE(Env::Default()->Exists(dir_ / "ITEMS.DBF.swap"));
  auto t = OpenTable();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->warnings(), std::vector<std::string>{
                               "ITEMS.DBF: an interrupted pack or zap was completed"});
  EXPECT_EQ(t->RecCount(), 3);
  ASSERT_OK(t->GoTo(2));
  EXPECT_EQ(Prod(*t), "item3       ");
  // This depends on a matching pair. "note 3" was in block 2 of the old memo file and is in block
  // 1 of the packed one, where the note of record 1 is gone, so the old table would look for it in
  // the wrong place.
  EXPECT_EQ(t->Get("NOTES").value().text(), "note 3");
  EXPECT_FALSE(Env::Default()->Exists(dir_ / "ITEMS.DBF.swap"));
}

TEST_F(TableTest, WriteFailingHalfwayLosesOnlyTheUncommittedRecord) {
  MakeItems(2);
  FaultyEnv env;
  OpenOptions o = Options();
  o.env = &env;
  {
    auto t = Table::Open(dir_ / "ITEMS.DBF", o);
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Put("PROD", Text("half")));
    env.fail_after_bytes = env.written + 10;  // the record write breaks
    Status s = (*t)->Commit();
    EXPECT_TRUE(s.IsIOError());
    EXPECT_EQ(s.message(), "injected write failure on " + (dir_ / "ITEMS.DBF"));
    (void)(*t)->Close();
  }
  auto t = OpenTable();
  ASSERT_NE(t, nullptr);
  // The record is written before the header's count, so the count still says 2 and the ten stray
  // bytes are not taken for a third record.
  EXPECT_EQ(t->RecCount(), 2);
  EXPECT_EQ(t->warnings().size(), 1u);  // the torn record is left out
  ASSERT_OK(t->GoTo(2));
  EXPECT_EQ(Prod(*t), "item2       ");
}

// --- Files written by others, and broken ones.

// Three records of 44 bytes after a 225-byte header (6 fields), then the
// end byte: 358 bytes.
TEST_F(TableTest, DamagedTableIsRefusedUntouchedReadAroundOrRepairedWithACopy) {
  MakeItems(3);
  const std::string good = ReadFileBytes(dir_ / "ITEMS.DBF");
  ASSERT_EQ(good.size(), 225u + 3 * 44 + 1);
  // Lays bytes over a copy of the good file without changing its length: with(4, ...) replaces the
  // record count and with(8, ...) the header length, both low byte first.
  auto with = [&](size_t offset, const std::string& bytes) {
    std::string out = good;
    out.replace(offset, bytes.size(), bytes);
    return out;
  };
  // Header length 232: seven bytes no writer puts there.
  std::string padded = with(8, std::string("\xE8\0", 2));
  // In this file the records really do start at 232, as the header says. The second case has the
  // same header length but its records still start at 225, and the repair has to tell the two
  // apart.
  padded.insert(225, 7, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
    int64_t read;          // records a read-only open shows
    std::string repaired;  // the file after the repair
  };
  // The last case cuts 20 bytes from 358. The remaining 338 less the 225 of the header are 113,
  // which is two records and 25 bytes of a third, so the repair sets the count to 2 and ends the
  // file there.
  const Case kCases[] = {
      {"header length +7, records after it", padded,
       "ITEMS.DBF: the header says it is 232 bytes long, its 6 fields take 225", 3, good},
      {"header length +7, records after the descriptors",
       with(8, std::string("\xE8\0", 2)),
       "ITEMS.DBF: the header says it is 232 bytes long, its 6 fields take 225", 3, good},
      {"header length past the end", with(8, std::string("\x00\x10", 2)),
       "ITEMS.DBF: the header says it is 4096 bytes long, past the end of the file "
       "(358 bytes)",
       3, good},
      {"count too big", with(4, std::string("\x05\0\0\0", 4)),
       "ITEMS.DBF: the header says 5 records, the file holds 3", 3, good},
      {"count 0xFFFFFFFF", with(4, "\xFF\xFF\xFF\xFF"),
       "ITEMS.DBF: the header says 4294967295 records, the file holds 3", 3, good},
      {"cut inside a record", good.substr(0, good.size() - 20),
       "ITEMS.DBF: the header says 3 records, the file holds 2 and part of one", 2,
       with(4, std::string("\x02\0\0\0", 4)).substr(0, 225 + 2 * 44) + "\x1A"},
  };
  // The copy kept by the case before is removed first; with that name taken, the repair would
  // choose one ending in -2.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    (void)Env::Default()->Remove(dir_ / "ITEMS.DBF.damaged-20240517");
    WriteFileBytes(dir_ / "ITEMS.DBF", c.bytes);
    // Without a hook to ask, a damaged table is not opened for writing, and the refusal must not
    // alter a byte of it.
    auto refused = Table::Open(dir_ / "ITEMS.DBF", Options());
    ASSERT_TRUE(refused.status().IsDamaged()) << refused.status().ToString();
    EXPECT_EQ(refused.status().message(), c.message);
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), c.bytes);
    {
      OpenOptions ro = Options();
      // A read-only open gets past the damage in memory: it shows the records it can find, says so
      // in a warning and leaves the file as it is.
      ro.read_only = true;
      auto t = Table::Open(dir_ / "ITEMS.DBF", ro);
      ASSERT_OK(t.status());
      EXPECT_EQ((*t)->warnings(),
                std::vector<std::string>{std::string(c.message) + "; read as " +
                                         std::to_string(c.read) + " records"});
      EXPECT_EQ(Walk(**t).size(), static_cast<size_t>(c.read));
      ASSERT_OK((*t)->GoTo(c.read));
      EXPECT_EQ(Prod(**t), "item" + std::to_string(c.read) + "       ");
    }
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), c.bytes);

    // Repair through the open, as the program asks it.
    OpenOptions repair = Options();
    std::vector<std::string> asked;
    // The hook receives the same message a refused open would return, and its answer decides
    // whether the repair goes ahead.
    repair.hooks.damaged = [&](const std::string&, const Status& s) {
      asked.push_back(s.message());
      return DamageAnswer::kRepair;
    };
    auto t = Table::Open(dir_ / "ITEMS.DBF", repair);
    ASSERT_OK(t.status());
    EXPECT_EQ(asked, std::vector<std::string>{c.message});
    EXPECT_EQ((*t)->warnings(), std::vector<std::string>{
                                    "ITEMS.DBF was repaired; the damaged file is kept as "
                                    "ITEMS.DBF.damaged-20240517"});
    EXPECT_EQ((*t)->RecCount(), c.read);
    // The table is let go before its files are read, so the comparison is made on what it leaves
    // behind.
    t->reset();
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF.damaged-20240517"), c.bytes);
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), c.repaired);
  }
}

TEST_F(TableTest, RepairKeepsEveryEarlierDamagedCopy) {
  MakeItems(2);
  const std::string good = ReadFileBytes(dir_ / "ITEMS.DBF");
  for (const char* name :
       {"ITEMS.DBF.damaged-20240517", "ITEMS.DBF.damaged-20240517-2"}) {
    SCOPED_TRACE(name);
    std::string bytes = good;
    // Five bytes off the end take the end byte and four bytes of record 2, so the header counts
    // two records and the file holds one whole one.
    bytes.resize(bytes.size() - 5);
    WriteFileBytes(dir_ / "ITEMS.DBF", bytes);
    auto copy = RepairTable(dir_ / "ITEMS.DBF", Options());
    ASSERT_OK(copy.status());
    // The first round uses the plain dated name. The second finds it taken and adds -2, so the
    // earlier copy survives.
    EXPECT_EQ(*copy, dir_ / name);
    EXPECT_EQ(ReadFileBytes(dir_ / name), bytes);
  }
  auto nothing = RepairTable(dir_ / "ITEMS.DBF", Options());  // sound now
  ASSERT_OK(nothing.status());
  // A table with nothing to repair gives an empty name and no copy is made.
  EXPECT_EQ(*nothing, "");
}

// What a crash between the writes of one append leaves is mended on open
// and said once; a read-only open reads it as it stands.
TEST_F(TableTest, WhatAnInterruptedAppendLeavesIsMendedAndReported) {
  MakeItems(3);
  const std::string good = ReadFileBytes(dir_ / "ITEMS.DBF");
  struct Case {
    const char* what;
    std::string bytes;
    int64_t want;
    const char* warning;
    std::string mended;
  };
  std::string stale = good;
  // A count lower than the records on file is what an append can leave behind, so it is mended
  // without asking. A count higher than the file holds is treated as damage in the tests above.
  stale.replace(4, 4, std::string("\x02\0\0\0", 4));
  std::string torn = good;
  // A new record is written over the end byte, so the torn file loses that byte and ends in the
  // first six bytes of a record.
  torn.pop_back();
  torn += "  half";
  // Appends in a row are written before the count: a crash in between
  // leaves it short by several, perhaps with a record half written.
  std::string short_by_two = good;
  short_by_two.replace(4, 4, std::string("\x01\0\0\0", 4));
  std::string short_and_torn = torn;
  short_and_torn.replace(4, 4, std::string("\x01\0\0\0", 4));
  // Except in the last case, mending restores the good file: the count is set to 3, the partial
  // record is cut off and the end byte is put back. A missing end byte alone is accepted without a
  // warning and left missing.
  const Case kCases[] = {
      {"count two short", short_by_two, 3,
       "ITEMS.DBF: the header counted 1 record, the file holds 3 whole ones; all are "
       "read",
       good},
      {"count short, a record half written", short_and_torn, 3,
       "ITEMS.DBF: the header counted 1 record, the file holds 3 and part of one; the "
       "whole ones are read",
       good},
      {"count one short", stale, 3,
       "ITEMS.DBF: the header counted 2 records, the file holds 3 whole ones; all are "
       "read",
       good},
      {"appended record cut short", torn, 3,
       "ITEMS.DBF: a record added after the last one was cut short (6 of 44 bytes) and "
       "is left out",
       good},
      {"no end byte", good.substr(0, good.size() - 1), 3, nullptr,
       good.substr(0, good.size() - 1)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(dir_ / "ITEMS.DBF", c.bytes);
    {
      OpenOptions ro = Options();
      ro.read_only = true;
      auto t = Table::Open(dir_ / "ITEMS.DBF", ro);
      ASSERT_OK(t.status());
      EXPECT_EQ((*t)->RecCount(), c.want);
      EXPECT_EQ((*t)->warnings().size(), c.warning ? 1u : 0u);
    }
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), c.bytes);  // read only: untouched
    std::vector<std::string> told;
    OpenOptions o = Options();
    // The hook collects the warnings during the open, so they can be checked after the table
    // itself is gone.
    o.hooks.warned = [&](const std::string&, const std::vector<std::string>& w) {
      told.insert(told.end(), w.begin(), w.end());
    };
    auto t = Table::Open(dir_ / "ITEMS.DBF", o);
    ASSERT_OK(t.status());
    EXPECT_EQ((*t)->RecCount(), c.want);
    // Letting the table go first means the bytes read below are final and the second open finds
    // the file free.
    t->reset();
    if (c.warning) {
      EXPECT_EQ(told, std::vector<std::string>{c.warning});
    } else {
      EXPECT_TRUE(told.empty());
    }
    EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), c.mended);
    auto again = OpenTable();  // said once: nothing left to mend
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->warnings().empty());
  }
}

TEST_F(TableTest, BrokenFilesAreRefusedWithTheReason) {
  MakeItems(1);
  const std::string good = ReadFileBytes(dir_ / "ITEMS.DBF");
  struct Case {
    const char* what;
    std::string bytes;
    Status::Code code;
    const char* message;
  };
  std::string bad_type = good;
  // The second descriptor starts at 64 and its type letter is 11 bytes in, so this changes the
  // type of QTY; 0x51 in the message is 'Q'.
  bad_type[32 + 32 + 11] = 'Q';
  std::string no_term = good;
  // Offset 224 is the byte after the sixth descriptor, where 0x0D belongs.
  no_term[32 + 6 * 32] = ' ';
  // 100 bytes hold the whole fixed part of the header, so its length of 225 can be read, but the
  // descriptors are cut off.
  std::string short_header = good.substr(0, 100);
  const Case kCases[] = {
      {"empty file", "", Status::Code::kCorruption,
       "ITEMS.DBF: the file is too short for a table header (0 bytes)"},
      {"bad type", bad_type, Status::Code::kCorruption,
       "ITEMS.DBF: field 2 (QTY) has an unknown type 0x51"},
      {"no terminator", no_term, Status::Code::kCorruption,
       "ITEMS.DBF: no 0x0D terminator after the field descriptors"},
      {"short header", short_header, Status::Code::kCorruption,
       "ITEMS.DBF: header length 225 is past the end of the file (100 bytes)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(dir_ / "ITEMS.DBF", c.bytes);
    auto t = Table::Open(dir_ / "ITEMS.DBF", Options());
    ASSERT_FALSE(t.ok());
    EXPECT_EQ(t.status().code(), c.code);
    EXPECT_EQ(t.status().message(), c.message);
  }
}

TEST_F(TableTest, MemoPointerPastTheEndFailsWhenThatMemoIsRead) {
  MakeItems(3);
  const size_t rec = 32 + 6 * 32 + 1;
  const size_t notes = 1 + 12 + 5 + 7 + 8 + 1;
  // The pointer is ten characters of right-aligned text. The memo file has three blocks: its
  // header and the notes of records 1 and 3.
  SetBytes(dir_ / "ITEMS.DBF", rec + notes, "      9999");
  // The open succeeds because memo pointers are not checked then; the bad one is met only when
  // that memo is read.
  auto t = OpenTable();
  ASSERT_NE(t, nullptr);
  auto memo = t->Get("NOTES");
  EXPECT_TRUE(memo.status().IsCorruption());
  EXPECT_EQ(
      memo.status().message(),
      "ITEMS.DBF: record 1, field NOTES: memo block 9999 is past the end of ITEMS.DBT "
      "(3 blocks)");
  EXPECT_EQ(Prod(*t), "item1       ");  // other fields still read
  ASSERT_OK(t->GoTo(3));
  EXPECT_EQ(t->Get("NOTES").value().text(), "note 3");
}

TEST_F(TableTest, MissingMemoFileIsNotFound) {
  MakeItems(1);
  ASSERT_OK(Env::Default()->Remove(dir_ / "ITEMS.DBT"));
  auto t = Table::Open(dir_ / "ITEMS.DBF", Options());
  // Here the open itself fails, even though the records could be read without the memo texts.
  EXPECT_TRUE(t.status().IsNotFound());
  EXPECT_EQ(t.status().message(), "ITEMS.DBF: memo file ITEMS.DBT not found");
}

TEST_F(TableTest, ReadOnlyTableRefusesChanges) {
  MakeItems(1);
  OpenOptions o = Options();
  o.read_only = true;
  auto t = Table::Open(dir_ / "ITEMS.DBF", o);
  ASSERT_OK(t.status());
  EXPECT_EQ((*t)->Put("QTY", Value::Number(1)).message(),
            "ITEMS.DBF is open for reading only");
  EXPECT_TRUE((*t)->AppendBlank().IsInvalidArgument());
  // Pack checks for write access before anything else, so no temporary file is created for a
  // read-only table.
  EXPECT_TRUE((*t)->Pack().IsInvalidArgument());
  auto second = Table::Open(dir_ / "ITEMS.DBF", o);  // readers share
  EXPECT_OK(second.status());
}

// --- Exclusivity and crashes, with real processes.

// Runs `child` in a forked process and returns what it wrote to the pipe.
std::string RunChild(const std::function<std::string()>& child) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  // The child works on its own copy of memory, so what it finds can reach the test only as text
  // through the pipe.
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out = child();
    (void)!write(fds[1], out.data(), out.size());
    // _exit skips destructors and exit handlers, so the child does not tear down the copied
    // fixture or flush output buffers it shares with the parent.
    _exit(0);
  }
  // The parent must close its own writing end, or the read loop would wait for ever for an end of
  // file after the child is gone.
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  // Waiting collects the ended child, which would otherwise stay behind as a zombie.
  waitpid(pid, nullptr, 0);
  return out;
}

TEST_F(TableTest, SecondOpenInAnotherProcessIsLocked) {
  MakeItems(2);
  const std::string before = ReadFileBytes(dir_ / "ITEMS.DBF");
  auto t = OpenTable();
  ASSERT_NE(t, nullptr);
  // The lower-case spelling must lead to the same file and therefore meet the same lock.
  const std::string path = dir_ / "items.dbf";
  std::string got = RunChild([&] {
    auto other = Table::Open(path);
    std::string out = other.ok() ? "opened" : other.status().ToString();
    OpenOptions ro;
    ro.read_only = true;
    auto reader = Table::Open(path, ro);
    out += "|" + (reader.ok() ? std::string("opened") : reader.status().ToString());
    // Create would replace the table, so it has to respect the lock too; the byte comparison after
    // the child ends confirms that nothing was touched.
    out += "|" + Table::Create(path, {C("X", 1)}).ToString();
    return out;
  });
  EXPECT_EQ(got,
            "Locked: File is in use by another program: ITEMS.DBF|"
            "Locked: File is in use by another program: ITEMS.DBF|"
            "Locked: File is in use by another program: ITEMS.DBF");
  EXPECT_EQ(ReadFileBytes(dir_ / "ITEMS.DBF"), before);
  // Dropping the table releases its lock, and the same open then succeeds in a new process.
  t.reset();
  got = RunChild([&] { return Table::Open(path).status().ToString(); });
  EXPECT_EQ(got, "OK");
}

// A child appends records, committing after every one or after every 40
// (the others waiting in memory), and is killed.
TEST_F(TableTest, KilledWriterLeavesEveryCommittedRecord) {
  for (const int64_t commit_every : {1, 40}) {
    SCOPED_TRACE(commit_every);
    const std::string path = dir_ / ("LOG" + std::to_string(commit_every) + ".DBF");
    ASSERT_OK(Table::Create(path, {N("SEQ", 10, 0), M("TEXT")}, Options()));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      auto t = Table::Open(path);
      if (!t.ok()) _exit(1);
      // The loop has no end of its own: the child stops when it is killed or when a step fails,
      // and the exit code then tells which step it was.
      for (int64_t i = 1;; ++i) {
        if (!(*t)->AppendBlank().ok()) _exit(2);
        if (!(*t)->Put(0, Value::Number(i)).ok()) _exit(3);
        // The lengths run from 0 to 699 and start over, so some memos take one block, some two and
        // some none.
        if (!(*t)->Put(1, Value::Memo(std::string(static_cast<size_t>(i % 700), 'x')))
                 .ok())
          _exit(4);
        if (i % commit_every != 0) continue;
        if (!(*t)->Commit().ok()) _exit(5);
        // The number is sent only after Commit has succeeded, so whatever the parent reads is a
        // promise the file must keep.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(6);
      }
    }
    // As long as the parent held this end open, the second read loop could not see the end of the
    // pipe after the kill.
    close(fds[1]);
    int64_t committed = 0, i;
    while (committed < 300 && read(fds[0], &i, sizeof i) == sizeof i) committed = i;
    // The kill comes at an arbitrary moment of the child's work. Numbers already in the pipe are
    // read afterwards, because those commits count as well.
    kill(pid, SIGKILL);
    while (read(fds[0], &i, sizeof i) == sizeof i) committed = i;
    close(fds[0]);
    int status;
    waitpid(pid, &status, 0);
    // A child that ended by itself hit an error, and its exit code would show here instead of the
    // signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;

    auto t = Table::Open(path, Options());
    ASSERT_OK(t.status());
    // There may be more records than reported: the child can have written some after the last
    // number it sent.
    ASSERT_GE((*t)->RecCount(), committed);
    const auto [count, on_file] = CountAndRecordsOnFile(path, **t);
    EXPECT_LE(count, on_file);  // the header is never ahead of the records
    for (int64_t r = 1; r <= committed; ++r) {
      ASSERT_OK((*t)->GoTo(r));
      // Each record carries its own number and a memo length derived from it, so a lost, doubled
      // or mixed-up record shows at once.
      ASSERT_EQ((*t)->Get(0).value(), Value::Number(r)) << "record " << r;
      ASSERT_EQ((*t)->Get(1).value().text().size(), static_cast<size_t>(r % 700));
    }
  }
}

// --- Names.

TEST(FileNamesTest, ResolverFindsAnyCaseAndKeepsNewSpellings) {
  ScratchDir dir;
  WriteFileBytes(dir / "SALES.MEM", "x");
  WriteFileBytes(dir / "temp-z98.dbf", "x");
  Env* env = Env::Default();
  EXPECT_EQ(ResolveFileName(env, dir / "sales.mem"), dir / "SALES.MEM");
  EXPECT_EQ(ResolveFileName(env, dir / "SALES.MEM"), dir / "SALES.MEM");
  // A name that matches nothing on disk stays as it was typed, which is how a new file gets its
  // spelling.
  EXPECT_EQ(ResolveFileName(env, dir / "new.dbf"), dir / "new.dbf");
  // When no memo file exists yet, the extension follows the case of the table's own: .dbf gives
  // .dbt and .DBF gives .DBT.
  EXPECT_EQ(MemoFileName(env, dir / "temp-z98.dbf"), dir / "temp-z98.dbt");
  EXPECT_EQ(MemoFileName(env, dir / "TEMP999.DBF"), dir / "TEMP999.DBT");
  // Whatever extension the table has is replaced, even an unusual one, and not just .DBF.
  EXPECT_EQ(MemoFileName(env, dir / "TEXT.$DB"), dir / "TEXT.DBT");
  EXPECT_EQ(MemoFileName(env, dir / "MRK-0315.SL1"), dir / "MRK-0315.DBT");
  WriteFileBytes(dir / "temp999.dbt", "x");
  // The same question was answered with TEMP999.DBT above; now that a file is there, its spelling
  // wins.
  EXPECT_EQ(MemoFileName(env, dir / "TEMP999.DBF"), dir / "temp999.dbt");
  // The dot in the directory name b.c does not count as an extension, so one is still added.
  EXPECT_EQ(WithDefaultExtension("a/b.c/SALESLOG", ".DBF"), "a/b.c/SALESLOG.DBF");
  EXPECT_EQ(WithDefaultExtension("RETAILER.CFG", ".DBF"), "RETAILER.CFG");
  // The default extension is put in lower case to match a lower-case name.
  EXPECT_EQ(WithDefaultExtension("rcopy", ".DBF"), "rcopy.dbf");
}

}  // namespace
}  // namespace vantor::table
