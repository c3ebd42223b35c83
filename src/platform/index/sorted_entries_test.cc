/*
 * Checks SortedEntries against a std::set of strings as the model: the same change is made to
 * both, and then searches and full walks must agree. Random steps cover inserting, erasing and
 * prefix searches; two further tests load sorted bytes in bulk and empty the list again. The model
 * helpers search by a plain scan, so they share no logic with the binary search they check.
 */
#include "platform/index/sorted_entries.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <string>

namespace vantor::index {
namespace {

constexpr size_t kEntrySize = 3;

std::string RandomEntry(std::mt19937& rng) {
  // A small alphabet so that prefixes and neighbours collide often.
  std::string e(kEntrySize, 'a');
  // Three letters from a to d give only 64 different entries, so random steps often meet one that
  // is already present, and a block limit of 64 is never exceeded.
  for (char& c : e) c = static_cast<char>('a' + rng() % 4);
  return e;
}

// Walks the list both ways and compares it with the model.
void ExpectSameAs(const SortedEntries& list, const std::set<std::string>& model) {
  ASSERT_EQ(list.size(), model.size());
  auto it = model.begin();
  for (SortedEntries::Pos p = list.begin(); p != list.end(); p = list.Next(p), ++it) {
    ASSERT_NE(it, model.end());
    ASSERT_EQ(list.At(p), *it);
  }
  ASSERT_EQ(it, model.end());
  // Prev(end()) needs an entry to step back to, so an empty list ends here.
  if (model.empty()) return;
  auto rit = model.rbegin();
  SortedEntries::Pos p = list.end();
  do {
    p = list.Prev(p);
    ASSERT_EQ(list.At(p), *rit++);
  } while (p != list.begin());
  std::string all;
  list.AppendTo(&all);
  EXPECT_EQ(all.size(), model.size() * kEntrySize);
}

// The entry a bound lands on, or "<end>".
std::string At(const SortedEntries& list, SortedEntries::Pos p) {
  return p == list.end() ? "<end>" : std::string(list.At(p));
}

std::string ModelLower(const std::set<std::string>& model, const std::string& probe) {
  for (const std::string& e : model) {
    if (e.compare(0, probe.size(), probe) >= 0) return e;
  }
  return "<end>";
}

std::string ModelUpper(const std::set<std::string>& model, const std::string& probe) {
  for (const std::string& e : model) {
    if (e.compare(0, probe.size(), probe) > 0) return e;
  }
  return "<end>";
}

// Random inserts and erases against a std::set, with blocks small enough
// that splits and merges happen all the time.
TEST(SortedEntriesTest, MatchesASortedSetThroughInsertsAndErases) {
  for (size_t block : {4u, 7u, 64u}) {
    SCOPED_TRACE(block);
    std::mt19937 rng(static_cast<unsigned>(block));
    SortedEntries list(kEntrySize, block);
    std::set<std::string> model;
    for (int step = 0; step < 3000; ++step) {
      const std::string e = RandomEntry(rng);
      // Three in four steps want to insert in the first half, one in four in the second, so the
      // list fills and then drains.
      const bool grow = step < 1500 ? rng() % 4 != 0 : rng() % 4 == 0;
      const SortedEntries::Pos at = list.LowerBound(e);
      const bool present = at != list.end() && list.At(at) == e;
      ASSERT_EQ(present, model.count(e) == 1);
      if (grow && !present) {
        const SortedEntries::Pos put = list.Insert(at, e);
        ASSERT_EQ(list.At(put), e);
        model.insert(e);
      } else if (!grow && present) {
        const SortedEntries::Pos after = list.Erase(at);
        // Taken before the model loses e, as erasing would invalidate the iterator.
        auto next = std::next(model.find(e));
        ASSERT_EQ(At(list, after), next == model.end() ? "<end>" : *next);
        model.erase(e);
      }
      // Zero to three bytes long; an empty probe compares equal to every entry, so its lower bound
      // is the first entry and its upper bound the end.
      const std::string probe = e.substr(0, rng() % (kEntrySize + 1));
      ASSERT_EQ(At(list, list.LowerBound(probe)), ModelLower(model, probe)) << probe;
      ASSERT_EQ(At(list, list.UpperBound(probe)), ModelUpper(model, probe)) << probe;
      if (step % 100 == 0) ExpectSameAs(list, model);
    }
    ExpectSameAs(list, model);
  }
}

TEST(SortedEntriesTest, AssignLoadsSortedBytesAndEmpties) {
  SortedEntries list(kEntrySize, 4);
  std::set<std::string> model;
  std::string bytes;
  for (char c = 'a'; c <= 'z'; ++c) {
    const std::string e = {c, c, c};
    model.insert(e);
    bytes += e;
  }
  list.Assign(bytes);
  ExpectSameAs(list, model);
  // A limit of 4 gives bulk blocks of 3, so 26 entries make 9 blocks, the last with 2.
  EXPECT_GT(list.block_count(), 1u);
  list.Assign({});
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_EQ(list.LowerBound("a"), list.end());
}

TEST(SortedEntriesTest, ErasingEverythingLeavesNoBlocks) {
  SortedEntries list(kEntrySize, 4);
  std::string bytes;
  for (char c = 'a'; c <= 'z'; ++c) bytes += std::string(kEntrySize, c);
  list.Assign(bytes);
  // Erase gives the place of the next entry, so the loop needs no search; once the last block
  // goes, that place equals end().
  SortedEntries::Pos p = list.begin();
  while (p != list.end()) p = list.Erase(p);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.block_count(), 0u);
  list.Insert(list.end(), "abc");
  EXPECT_EQ(list.At(list.begin()), "abc");
}

}  // namespace
}  // namespace vantor::index
