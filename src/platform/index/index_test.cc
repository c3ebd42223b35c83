/*
 * Tests the index through its public interface and through the bytes it leaves on disk. Most tests
 * build a small file in a scratch directory, move or change the index and compare the record
 * numbers it visits with a list worked out by hand; two larger ones compare it with a sorted set
 * instead. Others read or copy the file while the index is open to see the dirty mark, the lock
 * and the table stamp at work. The corruption tests edit single bytes of a good file, mend the
 * checksums where a later check is meant, and expect one exact message for each kind of damage.
 */
#include "platform/index/index.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "platform/index/format.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::index {
namespace {

namespace fs = std::filesystem;
using value::Decimal;
using value::Value;

// With four record number bytes an entry takes 16 bytes, a size the offsets and messages of the
// corruption tests depend on.
constexpr int kPluLength = 12;
const IndexDefinition kPluSpec{"plu", KeyType::kChar, kPluLength, false};

// Pads with blanks to the full key length, as Insert, Erase and Create demand; text longer than 12
// characters is cut.
std::string Plu(std::string_view text) {
  std::string k(text);
  k.resize(kPluLength, ' ');
  return k;
}

// A failed encoding is reported and gives an empty key, which Create then refuses for its length.
std::string NumKey(const char* text) {
  Result<std::string> k =
      EncodeKey(Value::Number(value::VAL(text)), KeyType::kNumeric, kNumericKeyLength);
  EXPECT_TRUE(k.ok());
  return k.ok() ? *k : std::string();
}

// Every entry in index order, walking forward.
std::vector<std::pair<std::string, uint32_t>> Walk(Index& index) {
  std::vector<std::pair<std::string, uint32_t>> out;
  for (bool on = index.First(); on; on = index.Next()) {
    // key() is a view into the index, so it is copied before the cursor moves on.
    out.emplace_back(std::string(index.key()), index.recno());
  }
  return out;
}

std::vector<uint32_t> Recnos(Index& index) {
  std::vector<uint32_t> out;
  for (bool on = index.First(); on; on = index.Next()) out.push_back(index.recno());
  return out;
}

// Each test gets its own scratch directory. MustCreate and MustOpen report a failure and give null
// instead of ending the test, so a test that goes on to use the result may check it first.
class IndexTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::unique_ptr<Index> MustCreate(const std::string& path, const IndexDefinition& def,
                                    std::vector<Entry> entries) {
    Result<std::unique_ptr<Index>> index = Index::Create(path, def, std::move(entries));
    EXPECT_TRUE(index.ok()) << index.status().ToString();
    return index.ok() ? std::move(*index) : nullptr;
  }
  std::unique_ptr<Index> MustOpen(const std::string& path) {
    Result<std::unique_ptr<Index>> index = Index::Open(path);
    EXPECT_TRUE(index.ok()) << index.status().ToString();
    return index.ok() ? std::move(*index) : nullptr;
  }

  // A small PLU index, closed: 123 (rec 1), 124 (rec 2), 130 (rec 3), 2 (rec 4).
  std::string MakePluFile(const char* name, bool unique = false) {
    std::string path = Path(name);
    IndexDefinition def = kPluSpec;
    def.unique = unique;
    // These are text keys, so "2" sorts after "130" and the records come in the order 1, 2, 3, 4.
    auto index = MustCreate(
        path, def, {{Plu("123"), 1}, {Plu("124"), 2}, {Plu("130"), 3}, {Plu("2"), 4}});
    // Closing releases the lock, so that callers can open or overwrite the file.
    EXPECT_OK(index->Close());
    return path;
  }

  // Reads the file without going through an Index, which also works while one has it open.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Declared before dir_, which is initialized from it.
  vantor::testing::ScratchDir scratch_;
  fs::path dir_ = scratch_.path();
};

TEST_F(IndexTest, CreateThenOpenKeepsSpecAndEntries) {
  const IndexDefinition def{"supplier+class+prod", KeyType::kChar, 5, false};
  // Given in reverse order, so the walk below also shows that the sort took place.
  auto index = MustCreate(Path("STATS.NTX"), def, {{"BBBBB", 2}, {"AAAAA", 1}});
  ASSERT_NE(index, nullptr);
  ASSERT_OK(index->Close());
  auto reopened = MustOpen(Path("STATS.NTX"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->definition(), def);
  EXPECT_EQ(reopened->size(), 2u);
  const std::vector<std::pair<std::string, uint32_t>> want = {{"AAAAA", 1}, {"BBBBB", 2}};
  EXPECT_EQ(Walk(*reopened), want);
}

TEST_F(IndexTest, EqualKeysFollowRecordNumbers) {
  // Given out of order on purpose: the index orders them itself.
  auto index = MustCreate(Path("X.NTX"), {"k", KeyType::kChar, 1, false},
                          {{"B", 6}, {"A", 4}, {"C", 5}, {"B", 1}, {"A", 2}, {"B", 3}});
  // The order is A/2, A/4, B/1, B/3, B/6, C/5.
  EXPECT_EQ(Recnos(*index), (std::vector<uint32_t>{2, 4, 1, 3, 6, 5}));
  // Walking backwards meets the record entered later first.
  std::vector<uint32_t> back;
  for (bool on = index->Last(); on; on = index->Prev()) back.push_back(index->recno());
  EXPECT_EQ(back, (std::vector<uint32_t>{5, 6, 3, 1, 4, 2}));
  // The new B/2 belongs between B/1 and B/3: equal keys go by record number, not by time of
  // arrival.
  ASSERT_TRUE(index->Insert("B", 2).value());
  EXPECT_EQ(Recnos(*index), (std::vector<uint32_t>{2, 4, 1, 2, 3, 6, 5}));
}

TEST_F(IndexTest, EntriesGivenAsBytesAreSortedWhateverPrefixTheyShare) {
  // Keys alike in their first bytes and differing only in the last ones,
  // repeated keys and repeated entries; against a sorted set.
  std::mt19937 random(3);
  for (const bool unique : {false, true}) {
    SCOPED_TRACE(unique);
    std::string bytes;
    std::set<std::pair<std::string, uint32_t>> model;
    std::set<std::string> keys;
    for (int i = 0; i < 3000; ++i) {
      // Eleven fixed characters and one of four letters make the full 12. One of the first three
      // then becomes A or B, so only 24 different keys are possible and each is bound to repeat
      // often in 3000 entries.
      std::string key =
          "SAME-PREFIX" + std::string(1, static_cast<char>('a' + random() % 4));
      // The first eight bytes take only six forms, such as "SBME-PRE", so the sort often ties on
      // its leading word and must compare the last letter and the record number.
      key[static_cast<size_t>(random() % 3)] = static_cast<char>('A' + random() % 2);
      const auto recno = static_cast<uint32_t>(1 + random() % 2000);
      AppendEntryBytes(&bytes, key, recno);
      model.emplace(key, recno);
    }
    IndexDefinition def = kPluSpec;
    def.unique = unique;
    auto index = Index::CreateFromEntryBytes(Path("B.NTX"), def, bytes);
    ASSERT_OK(index.status());
    std::vector<std::pair<std::string, uint32_t>> want;
    for (const auto& e : model) {
      // The set runs by key and then by record number, so the first entry met for a key has its
      // lowest record number, which is the one a unique index keeps.
      if (!unique || keys.insert(e.first).second) want.push_back(e);
    }
    EXPECT_EQ(Walk(**index), want);
  }
}

TEST_F(IndexTest, UniqueKeepsTheFirstRecordOfEachKey) {
  auto index = MustCreate(Path("TEMP.NTX"), {"class", KeyType::kChar, 1, true},
                          {{"B", 1}, {"A", 2}, {"B", 3}, {"A", 4}, {"C", 5}, {"A", 6}});
  EXPECT_EQ(Walk(*index), (std::vector<std::pair<std::string, uint32_t>>{
                              {"A", 2}, {"B", 1}, {"C", 5}}));
  // Refused although 1 is lower than the 2 already held: Insert never replaces an entry, while
  // Create picks the lowest of those it is given.
  EXPECT_FALSE(index->Insert("A", 1).value());
  EXPECT_FALSE(index->Insert("B", 9).value());
  EXPECT_TRUE(index->Insert("D", 9).value());
  EXPECT_EQ(index->size(), 4u);
  ASSERT_OK(index->Close());
  auto reopened = MustOpen(Path("TEMP.NTX"));
  EXPECT_TRUE(reopened->definition().unique);
  // The order is by key: A/2, B/1, C/5, D/9.
  EXPECT_EQ(Recnos(*reopened), (std::vector<uint32_t>{2, 1, 5, 9}));
}

TEST_F(IndexTest, SeekFindsPrefixesAndPaddedKeysExactly) {
  auto index = MustOpen(MakePluFile("SL1ALPHA.NTX"));
  struct Case {
    std::string search;
    bool found;
    uint32_t lands_on;  // 0 = eof
  };
  // The file holds 123, 124, 130 and 2 as records 1 to 4. The over-long search is cut to
  // "123456789012", which lies above "123" and its blanks but below "124", so it lands on record
  // 2.
  const Case kCases[] = {
      {"12", true, 1},        // prefix of 123
      {Plu("12"), false, 1},  // padded: only a key "12" would do
      {Plu("123"), true, 1},
      {"124", true, 2},
      {"125", false, 3},  // soft: the next higher key
      {"13", true, 3},
      {"3", false, 0},              // nothing higher: eof
      {"", true, 1},                // everything begins with ""
      {"1234567890123", false, 2},  // cut to the key length first
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.search + "]");
    EXPECT_EQ(index->Seek(c.search), c.found);
    // Checked for misses too, since a failed Seek still has to leave the cursor on the next higher
    // key.
    EXPECT_EQ(index->recno(), c.lands_on);
    EXPECT_EQ(index->eof(), c.lands_on == 0);
  }
}

TEST_F(IndexTest, SeekLastFindsTheEndOfARange) {
  auto index = MustCreate(Path("R.NTX"), {"k", KeyType::kChar, 2, false},
                          {{"AA", 1}, {"AB", 2}, {"AB", 5}, {"BA", 3}, {"CA", 4}});
  struct Case {
    std::string search;
    bool found;
    uint32_t lands_on;
  };
  // "A" covers AA and both AB entries and so ends on record 5. "AC" matches nothing and goes on to
  // BA, record 3; "0" lies below everything and lands on the first entry, "D" above everything and
  // gives eof. The empty search matches all and ends on CA, record 4.
  const Case kCases[] = {
      {"A", true, 5},   {"AB", true, 5}, {"AA", true, 1}, {"B", true, 3},
      {"AC", false, 3}, {"0", false, 1}, {"D", false, 0}, {"", true, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.search + "]");
    EXPECT_EQ(index->SeekLast(c.search), c.found);
    EXPECT_EQ(index->recno(), c.lands_on);
  }
}

TEST_F(IndexTest, FindLocatesOneRecordAmongEqualKeys) {
  auto index = MustCreate(Path("F.NTX"), {"k", KeyType::kChar, 1, false},
                          {{"A", 1}, {"B", 2}, {"B", 3}, {"B", 7}, {"C", 4}});
  EXPECT_TRUE(index->Find("B", 3));
  EXPECT_EQ(index->recno(), 3u);
  ASSERT_TRUE(index->Next());
  EXPECT_EQ(index->recno(), 7u);
  EXPECT_FALSE(index->Find("B", 5));  // lands where it would go
  EXPECT_EQ(index->recno(), 7u);
  // C/9 would come after C/4, the last entry, so there is nothing to land on.
  EXPECT_FALSE(index->Find("C", 9));
  EXPECT_TRUE(index->eof());
}

TEST_F(IndexTest, NumericKeysOrderByValue) {
  // Codes as a numeric-code order sees them: VAL of the text.
  const char* kCodes[] = {"12AB", "ABC", "-5", "100", "0.5", "-0.25", "12", "7"};
  std::vector<Entry> entries;
  // Records are numbered from 1 in the order of the list, so "12AB" is record 1 and "12" is record
  // 7.
  for (size_t i = 0; i < std::size(kCodes); ++i) {
    entries.push_back({NumKey(kCodes[i]), static_cast<uint32_t>(i + 1)});
  }
  auto index = MustCreate(Path("SL1CODE.NTX"),
                          {"VAL(plu)", KeyType::kNumeric, kNumericKeyLength, false},
                          std::move(entries));
  // -5, -0.25, 0 ("ABC"), 0.5, 7, 12 ("12AB" then "12"), 100
  EXPECT_EQ(Recnos(*index), (std::vector<uint32_t>{3, 6, 2, 5, 8, 1, 7, 4}));
  // "12AB" and "12" encode to the same key, and the lower record number comes first.
  EXPECT_TRUE(index->Seek(NumKey("12")));
  EXPECT_EQ(index->recno(), 1u);
  // No key equals 8, and the next higher value is 12, again record 1.
  EXPECT_FALSE(index->Seek(NumKey("8")));
  EXPECT_EQ(index->recno(), 1u);
}

TEST_F(IndexTest, DateKeysOrderChronologicallyBlankFirst) {
  auto key = [](value::Date d) {
    return EncodeKey(Value::FromDate(d), KeyType::kDate, kDateKeyLength).value();
  };
  auto index = MustCreate(Path("SALESLOG.NTX"),
                          {"sales_date", KeyType::kDate, kDateKeyLength, false},
                          {{key(*value::Date::FromYmd(2024, 1, 2)), 1},
                           {key(value::Date()), 2},
                           {key(*value::Date::FromYmd(1999, 12, 31)), 3},
                           {key(*value::Date::FromYmd(2024, 1, 1)), 4}});
  // The blank date comes first, then 1999-12-31, 2024-01-01 and 2024-01-02.
  EXPECT_EQ(Recnos(*index), (std::vector<uint32_t>{2, 3, 4, 1}));
}

TEST_F(IndexTest, CursorStaysOnItsEntryThroughChanges) {
  auto index = MustOpen(MakePluFile("C.NTX"));
  ASSERT_TRUE(index->Seek("124"));
  ASSERT_TRUE(index->Insert(Plu("100"), 9).value());  // before the cursor
  EXPECT_EQ(index->recno(), 2u);
  ASSERT_TRUE(index->Insert(Plu("5"), 8).value());  // after it
  EXPECT_EQ(index->recno(), 2u);
  // Takes away the entry just before the cursor, which shifts the cursor's own place without
  // moving it to another entry.
  ASSERT_TRUE(index->Erase(Plu("123"), 1).value());
  EXPECT_EQ(index->recno(), 2u);
  // Erasing the current entry moves to the one after it.
  ASSERT_TRUE(index->Erase(Plu("124"), 2).value());
  EXPECT_EQ(index->recno(), 3u);
  EXPECT_FALSE(index->Erase(Plu("124"), 2).value());   // already gone
  EXPECT_FALSE(index->Insert(Plu("130"), 3).value());  // already there
  // What is left is 100/9, 130/3, 2/4 and 5/8, so the last entry is the one inserted after the
  // cursor above.
  ASSERT_TRUE(index->Last());
  ASSERT_TRUE(index->Erase(Plu("5"), 8).value());
  // Nothing follows the erased entry, so the cursor goes to eof and not back to 2/4.
  EXPECT_TRUE(index->eof());
  EXPECT_TRUE(index->Prev());  // from eof to the last entry
  EXPECT_EQ(index->recno(), 4u);
  ASSERT_TRUE(index->First());
  EXPECT_FALSE(index->Prev());  // stays on the first
  EXPECT_EQ(index->recno(), 9u);
  index->GoEof();
  EXPECT_TRUE(index->eof());
  EXPECT_EQ(index->key(), "");
}

TEST_F(IndexTest, EofStaysEofWhileTheIndexGrowsAndShrinks) {
  std::vector<Entry> entries;
  for (uint32_t r = 1; r <= 1000; ++r) entries.push_back({Plu(std::to_string(r)), r});
  auto index = MustCreate(Path("G.NTX"), kPluSpec, entries);
  // At eof there is no entry to find again after a change. The cursor must stay at the end through
  // each of them and not settle on an entry that was just added.
  index->GoEof();
  for (uint32_t r = 1001; r <= 3000; ++r) {
    // Records 1001 to 3000 reuse the keys "0" to "999", two records to each, so most of them fall
    // among entries that are already there.
    ASSERT_TRUE(index->Insert(Plu(std::to_string(r % 1000)), r).value());
    ASSERT_TRUE(index->eof()) << r;
  }
  for (uint32_t r = 1; r <= 3000; ++r) {
    // Rebuilds the key each record was given. Record 1000 has the key "1000", while 2000 and 3000
    // have "0", hence the split at 1000.
    ASSERT_TRUE(index->Erase(Plu(std::to_string(r <= 1000 ? r : r % 1000)), r).value());
    ASSERT_TRUE(index->eof()) << r;
  }
  // Each record was erased under its own key, so nothing may be left over.
  EXPECT_EQ(index->size(), 0u);
}

TEST_F(IndexTest, EmptyIndexHasOnlyEof) {
  // No entries are a valid input: the file is written all the same, with a count of zero.
  auto index = MustCreate(Path("E.NTX"), kPluSpec, {});
  EXPECT_FALSE(index->First());
  EXPECT_FALSE(index->Last());
  EXPECT_FALSE(index->Prev());
  EXPECT_FALSE(index->Seek("1"));
  EXPECT_FALSE(index->SeekLast("1"));
  EXPECT_TRUE(index->eof());
  // Insert must also work when there is no block or neighbour to place the entry by.
  ASSERT_TRUE(index->Insert(Plu("1"), 1).value());
  EXPECT_TRUE(index->First());
}

// Random changes against a model at a size where blocks split and merge,
// then the same contents after a reopen.
TEST_F(IndexTest, ManyChangesMatchAModelAndSurviveReopening) {
  using Pair = std::pair<std::string, uint32_t>;
  // A fixed seed makes each run take the same steps, so the step number in a failure message can
  // be used to find it again.
  std::mt19937 rng(7);
  auto random_key = [&] { return Plu(std::to_string(rng() % 3000)); };
  std::set<Pair> model;
  std::vector<Entry> entries;
  for (uint32_t r = 1; r <= 5000; ++r) {
    // There are 5000 records but only 3000 possible keys, so keys are sure to repeat.
    entries.push_back({random_key(), r});
    model.insert({entries.back().key, r});
  }
  auto index = MustCreate(Path("BIG.NTX"), kPluSpec, std::move(entries));
  for (int step = 0; step < 4000; ++step) {
    // Put the cursor somewhere (at eof now and then), change the index,
    // and see it on the same entry, or on the next one if it was erased.
    const std::string probe = random_key();
    // The entry the model says the cursor is on; it stays empty for eof, whether that came from
    // GoEof or from a probe above all keys.
    std::optional<Pair> on;
    if (step % 10 == 0) {
      index->GoEof();
    } else {
      index->Seek(probe);
      // Record numbers start at 1, so {probe, 0} sorts before each entry of that key and the bound
      // is the entry Seek should land on.
      if (auto it = model.lower_bound({probe, 0}); it != model.end()) on = *it;
    }
    // Both outcomes are wanted: a pair already present makes Insert give false, and an absent one
    // does the same for Erase.
    const Pair e{random_key(), static_cast<uint32_t>(rng() % 6000 + 1)};
    if (rng() % 2 == 0) {
      // The model's insert and erase tell whether they changed anything, which is just what the
      // index should answer.
      ASSERT_EQ(index->Insert(e.first, e.second).value(), model.insert(e).second);
    } else {
      ASSERT_EQ(index->Erase(e.first, e.second).value(), model.erase(e) == 1);
    }
    // Gives the same entry if it is still there and the next one if this step erased it.
    auto want = on ? model.lower_bound(*on) : model.end();
    ASSERT_EQ(index->eof(), want == model.end()) << step;
    if (want != model.end()) {
      ASSERT_EQ(index->key(), want->first);
      ASSERT_EQ(index->recno(), want->second);
    }
  }
  const std::vector<Pair> want(model.begin(), model.end());
  ASSERT_EQ(Walk(*index), want);
  ASSERT_OK(index->Close());
  auto reopened = MustOpen(Path("BIG.NTX"));
  EXPECT_EQ(Walk(*reopened), want);
}

TEST_F(IndexTest, FirstChangeMarksTheFileDirtyOnDisk) {
  const std::string path = MakePluFile("D.NTX");
  auto index = MustOpen(path);
  // Opening alone must not mark the file.
  EXPECT_EQ(ReadFile(path)[kStateOffset], static_cast<char>(kStateClean));
  ASSERT_FALSE(index->Insert(Plu("123"), 1).value());  // no change, no mark
  EXPECT_EQ(ReadFile(path)[kStateOffset], static_cast<char>(kStateClean));
  ASSERT_TRUE(index->Insert(Plu("99"), 5).value());
  const std::string on_disk = ReadFile(path);
  EXPECT_EQ(on_disk[kStateOffset], static_cast<char>(kStateDirty));
  // A copy of the file as it is now is what a crash would leave.
  WriteFile(Path("COPY.NTX"), on_disk);
  // Opened from a copy because the original is still locked by `index`.
  Result<std::unique_ptr<Index>> copy = Index::Open(Path("COPY.NTX"));
  ASSERT_FALSE(copy.ok());
  EXPECT_EQ(copy.status().message(),
            Path("COPY.NTX") + ": " + std::string(kDirtyMessage));
  EXPECT_TRUE(NeedsRebuild(copy.status()));

  ASSERT_OK(index->Flush());
  EXPECT_EQ(ReadFile(path)[kStateOffset], static_cast<char>(kStateClean));
  WriteFile(Path("COPY.NTX"), ReadFile(path));
  auto flushed = MustOpen(Path("COPY.NTX"));
  // The four original entries and the new 99.
  EXPECT_EQ(flushed->size(), 5u);
  // The next change marks the new file again.
  ASSERT_TRUE(index->Erase(Plu("99"), 5).value());
  // Read back by path, this also shows that the index now writes to the file the flush renamed
  // into place and not to the one it replaced.
  EXPECT_EQ(ReadFile(path)[kStateOffset], static_cast<char>(kStateDirty));
  ASSERT_OK(index->Close());
  // Inserting and then erasing 99 leaves the four original records.
  EXPECT_EQ(Recnos(*MustOpen(path)), (std::vector<uint32_t>{1, 2, 3, 4}));
  // The rename has used up the temporary file.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(IndexTest, AProcessThatDiesAfterAChangeLeavesADirtyFile) {
  const std::string path = MakePluFile("CRASH.NTX");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // A failed assertion in the child would not reach the parent, so the child reports through its
  // exit code.
  if (child == 0) {
    Result<std::unique_ptr<Index>> index = Index::Open(path);
    if (!index.ok() || !(*index)->Insert(Plu("77"), 9).ok()) _exit(1);
    // _exit ends the process without running the index's destructor, which would have closed it
    // and left a clean file.
    _exit(0);  // no Close: the process is gone
  }
  int wstatus = 0;
  // Waits for the child to end, as its lock is gone only then.
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  ASSERT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
  // The dead process no longer holds its lock, so Open gets as far as the dirty mark instead of
  // reporting the file in use.
  Result<std::unique_ptr<Index>> index = Index::Open(path);
  ASSERT_FALSE(index.ok());
  EXPECT_TRUE(index.status().IsCorruption());
  EXPECT_EQ(index.status().message(), path + ": " + std::string(kDirtyMessage));
  // The caller rebuilds it in place.
  EXPECT_NE(MustCreate(path, kPluSpec, {{Plu("1"), 1}}), nullptr);
}

TEST_F(IndexTest, AnOpenFileIsLockedAgainstOthers) {
  const std::string path = MakePluFile("L.NTX");
  auto index = MustOpen(path);
  struct Case {
    const char* what;
    std::function<Status()> attempt;
  };
  // Both attempts come from this same process, so the lock has to hold between two handles and not
  // just between two processes.
  const Case kCases[] = {
      {"open", [&] { return Index::Open(path).status(); }},
      {"create", [&] { return Index::Create(path, kPluSpec, {}).status(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Status s = c.attempt();
    EXPECT_TRUE(s.IsLocked()) << s.ToString();
    EXPECT_EQ(s.message(), path + ": index file in use");
    // A file in use is not a damaged one, and a caller must not try to build it again.
    EXPECT_FALSE(NeedsRebuild(s));
  }
  // Still locked after a flush has put a new file in place.
  ASSERT_TRUE(index->Insert(Plu("9"), 9).value());
  ASSERT_OK(index->Flush());
  // The flush put another file under this name, so the lock has to cover that one as well.
  EXPECT_TRUE(Index::Open(path).status().IsLocked());
  ASSERT_OK(index->Close());
  EXPECT_NE(MustOpen(path), nullptr);
}

TEST_F(IndexTest, TheTableStampIsKeptAndAChangedOneIsWrittenInPlace) {
  const TableStamp first{.table_size = 1000, .record_count = 4, .sample_crc = 7};
  const std::string path = Path("T.NTX");
  auto index = MustCreate(path, kPluSpec, {{Plu("2"), 2}, {Plu("1"), 1}});
  ASSERT_FALSE(index->table_stamp().has_value());
  index->set_table_stamp(first);
  // Only the stamp has changed since Create, so Close writes the identity block in place and syncs
  // it.
  ASSERT_OK(index->Close());
  // The old object is destroyed only after MustOpen returns, so this works because the Close above
  // has already released the lock.
  index = MustOpen(path);
  ASSERT_EQ(index->table_stamp(), first);
  // The table changed where the keys did not: only the identity is new.
  const std::string before = ReadFile(path);
  TableStamp second = first;
  second.last_update = 0x010203;
  index->set_table_stamp(second);
  ASSERT_OK(index->Flush());
  const std::string after = ReadFile(path);
  // The identity block has a fixed size, so a new stamp does not move the bytes behind it.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    // Differences are allowed only inside the identity block; a changed header, key text or entry
    // would mean that more than the stamp had been written.
    if (after[i] != before[i]) {
      EXPECT_GE(i, kIdentityOffset);
      EXPECT_LT(i, kIdentityOffset + kIdentitySize);
    }
  }
  ASSERT_OK(index->Close());
  EXPECT_EQ(MustOpen(path)->table_stamp(), second);
}

TEST_F(IndexTest, AFileOfTheOldFormatOpensWithoutATableStamp) {
  // Version 1: no identity block, the key text right after the fixed fields.
  const std::string path = MakePluFile("OLD.NTX");
  std::string bytes = ReadFile(path);
  // With the block gone, the key text starts at kHeaderSize, where the checksum below reads its
  // three bytes, "plu".
  bytes.erase(kIdentityOffset, kIdentitySize);
  bytes[8] = 1;
  std::string fixed = bytes.substr(0, 28);
  // One checksum runs over the first 28 header bytes and on through the key text: the sum of the
  // first part is the starting value for the second.
  const uint32_t crc = Crc32c(bytes.substr(kHeaderSize, 3), Crc32c(fixed));
  for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  WriteFile(path, bytes);
  auto index = MustOpen(path);
  ASSERT_NE(index, nullptr);
  EXPECT_FALSE(index->table_stamp().has_value());
  EXPECT_EQ(index->size(), 4u);
  // The next write is of the current format, identity and all.
  index->set_table_stamp(TableStamp{.record_count = 4});
  // The old file has no identity block to overwrite, so the new stamp alone makes Close replace
  // the whole file, although no entry has changed.
  ASSERT_OK(index->Close());
  EXPECT_EQ(ReadFile(path)[8], static_cast<char>(kFormatVersion));
  index = MustOpen(path);
  EXPECT_EQ(index->table_stamp(), TableStamp{.record_count = 4});
  // The entries must come through the change of format unharmed.
  EXPECT_EQ(index->size(), 4u);
}

TEST_F(IndexTest, MissingFileIsNotFound) {
  Result<std::unique_ptr<Index>> index = Index::Open(Path("NONE.NTX"));
  ASSERT_FALSE(index.ok());
  EXPECT_TRUE(index.status().IsNotFound());
  EXPECT_EQ(index.status().message(), Path("NONE.NTX") + ": no such index file");
  EXPECT_TRUE(NeedsRebuild(index.status()));
}

TEST_F(IndexTest, RefusesBadArguments) {
  struct Case {
    const char* what;
    IndexDefinition def;
    std::vector<Entry> entries;
    std::string message;
  };
  // The first two fail on the definition and the last two on an entry, so both checks of Create
  // are reached.
  const Case kCases[] = {
      {"length", {"plu", KeyType::kChar, 0, false}, {}, "bad key length 0"},
      {"N length", {"n", KeyType::kNumeric, 10, false}, {}, "bad key length 10"},
      {"key", kPluSpec, {{"12", 1}}, "key of 2 bytes in an index of 12"},
      {"recno", kPluSpec, {{Plu("12"), 0}}, "record number 0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Status s = Index::Create(Path("BAD.NTX"), c.def, c.entries).status();
    EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
    EXPECT_EQ(s.message(), c.message);
    // The arguments are checked before the path is touched, so a refused Create leaves no file
    // behind.
    EXPECT_FALSE(fs::exists(Path("BAD.NTX")));
  }
  auto index = MustOpen(MakePluFile("OK.NTX"));
  EXPECT_TRUE(index->Insert("12", 1).status().IsInvalidArgument());
  EXPECT_TRUE(index->Erase(Plu("123"), 0).status().IsInvalidArgument());
  ASSERT_OK(index->Close());
  // The second Close finds the file released already and has nothing left to do.
  ASSERT_OK(index->Close());
  // The key and record number are good here; it is the closed index that is refused.
  EXPECT_TRUE(index->Insert(Plu("12"), 1).status().IsInvalidArgument());
  // Close drops the entries, so a cursor move finds nothing instead of failing.
  EXPECT_FALSE(index->First());
}

// Damaged files, made by editing the bytes of a good one. Each is refused
// with its own message, and the caller can rebuild it in place.
class IndexCorruptionTest : public IndexTest {
 protected:
  // Offsets in the file MakePluFile writes ("plu", 4 entries of 16 bytes).
  static constexpr size_t kText = kHeaderSize + kIdentitySize;
  // Three is the length of the key text "plu".
  static constexpr size_t kEntries = kText + 3;
  static constexpr size_t kEntrySize = kPluLength + 4;

  // Makes both checksums right again, so that later checks are reached.
  static void FixChecksums(std::string* b) {
    // One byte of the length is enough for the short key text used here.
    const size_t expr_length = static_cast<uint8_t>((*b)[16]);
    const std::string_view body(b->data() + kText + expr_length,
                                b->size() - kText - expr_length - kEndMark.size());
    // Written first, because bytes 24 to 27 are among the 28 header bytes that the next checksum
    // covers.
    PutU32(b, 24, Crc32c(body));
    std::string fixed = b->substr(0, 28);
    // The header checksum counts the state byte as 0, which is why the dirty mark can be written
    // as a single byte without a new checksum.
    fixed[kStateOffset] = 0;
    PutU32(b, 28, Crc32c(b->substr(kText, expr_length), Crc32c(fixed)));
    // The last four bytes of the identity block are the checksum of the rest of it.
    PutU32(b, kIdentityOffset + kIdentitySize - 4,
           Crc32c(b->substr(kIdentityOffset, kIdentitySize - 4)));
  }
  static void PutU32(std::string* b, size_t at, uint32_t v) {
    // Low byte first: 0x01020304 is stored as 04 03 02 01. The record number inside an entry goes
    // the other way round.
    for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
};

TEST_F(IndexCorruptionTest, EachDamageHasItsOwnMessage) {
  struct Case {
    const char* what;
    bool unique;
    std::function<void(std::string*)> edit;
    std::string message;
  };
  // An edit calls FixChecksums when the check it is after comes behind a checksum; without the
  // call, the message would be about the checksum. The state byte cases do without it, since the
  // header checksum leaves that byte out of account.
  const Case kCases[] = {
      {"another program's file", false,
       [](std::string* b) { *b = std::string("\x06\0\x01\0\0\0\0\0PLU\0\0\0", 14); },
       "not a VANTOR index file"},
      {"empty file", false, [](std::string* b) { b->clear(); },
       "not a VANTOR index file"},
      {"bad magic", false, [](std::string* b) { (*b)[3] ^= 0x20; },
       "not a VANTOR index file"},
      {"short header", false, [](std::string* b) { b->resize(20); },
       "index header truncated"},
      {"newer version", false, [](std::string* b) { (*b)[8] = 3; },
       "index format version 3, this program reads versions 1 and 2"},
      {"edited key text", false, [](std::string* b) { (*b)[kText] = 'q'; },
       "bad index header checksum"},
      {"edited table identity", false,
       [](std::string* b) { (*b)[kIdentityOffset + 16] ^= 1; },
       "bad table identity checksum"},
      {"unknown identity flags", false,
       [](std::string* b) {
         (*b)[kIdentityOffset + 28] = 0x40;
         FixChecksums(b);
       },
       "bad index header: unknown identity flags"},
      {"bad key type", false,
       [](std::string* b) {
         (*b)[10] = 'X';
         // 88 in the message is the character code of 'X'.
         FixChecksums(b);
       },
       "bad index header: key type 88"},
      {"bad key length", false,
       [](std::string* b) {
         (*b)[14] = 0;
         FixChecksums(b);
       },
       "bad index header: key length 0"},
      {"dirty", false, [](std::string* b) { (*b)[kStateOffset] = kStateDirty; },
       std::string(kDirtyMessage)},
      {"bad state", false, [](std::string* b) { (*b)[kStateOffset] = 7; },
       "bad index header: state 7"},
      {"cut short", false, [](std::string* b) { b->resize(b->size() - 10); },
       "index file truncated"},
      {"end mark only missing", false, [](std::string* b) { b->resize(b->size() - 4); },
       "index file truncated"},
      {"count too high", false,
       [](std::string* b) {
         (*b)[20] = 5;
         // The file holds 4 entries of 16 bytes, which makes 64; a count of 5 would need 80.
         FixChecksums(b);
       },
       "entry count 5 does not match the 64 bytes of entries"},
      {"count too low", false,
       [](std::string* b) {
         (*b)[20] = 3;
         // A count of 3 would account for only 48 of the 64 bytes.
         FixChecksums(b);
       },
       "entry count 3 does not match the 64 bytes of entries"},
      {"edited entry", false, [](std::string* b) { (*b)[kEntries + 1] = '9'; },
       "bad index entry checksum"},
      {"entries swapped", false,
       [](std::string* b) {
         // Puts 124/2 before 123/1. Each entry is still good by itself, so only a comparison of
         // neighbours can notice.
         std::swap_ranges(b->begin() + kEntries, b->begin() + kEntries + kEntrySize,
                          b->begin() + kEntries + kEntrySize);
         FixChecksums(b);
       },
       "index entries out of order"},
      {"record number 0", false,
       [](std::string* b) {
         (*b)[kEntries + kPluLength + 3] = 0;
         // The record number is stored high byte first, so record 1 has its only nonzero byte in
         // the last place, and clearing that makes it 0.
         FixChecksums(b);
       },
       "record number 0 in index"},
      {"repeated unique key", true,
       [](std::string* b) {
         // 124 becomes 123: a unique index cannot hold both.
         (*b)[kEntries + kEntrySize + 2] = '3';
         // As whole entries 123/1 and 123/2 are still in ascending order, so it takes the stricter
         // rule for unique keys to refuse them.
         FixChecksums(b);
       },
       "repeated or misplaced key in a unique index"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a good file. It can use the same path again because `rebuilt` is
    // closed at the end of each pass.
    const std::string path = MakePluFile("SL1ALPHA.NTX", c.unique);
    std::string bytes = ReadFile(path);
    c.edit(&bytes);
    WriteFile(path, bytes);
    Result<std::unique_ptr<Index>> index = Index::Open(path);
    ASSERT_FALSE(index.ok());
    EXPECT_TRUE(index.status().IsCorruption()) << index.status().ToString();
    // Compares the whole message, so a case that is refused by some other check than the one it is
    // meant for fails here.
    EXPECT_EQ(index.status().message(), path + ": " + c.message);
    EXPECT_TRUE(NeedsRebuild(index.status()));
    // Nothing is held open: the rebuild replaces it at once.
    auto rebuilt = MustCreate(path, kPluSpec, {{Plu("1"), 1}});
    // Create would have failed with Locked if the refused Open had kept its handle.
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->size(), 1u);
  }
}

TEST_F(IndexCorruptionTest, FixChecksumsAloneLeavesAGoodFile) {
  // Guards the helper above: with no other edit the file still opens.
  const std::string path = MakePluFile("G.NTX");
  std::string bytes = ReadFile(path);
  FixChecksums(&bytes);
  // Equal bytes say more than a file that opens: each of the three sums worked out again here must
  // be the one the index wrote, so a wrong offset in the helper shows up at once.
  EXPECT_EQ(bytes, ReadFile(path));
}

}  // namespace
}  // namespace vantor::index
