// SortedEntries: fixed-size byte strings kept in ascending byte order, held
// as a list of sorted blocks of at most a few hundred entries. Finding a
// place is a binary search over the blocks and one inside a block;
// inserting or erasing moves at most one block's bytes (and, when a block
// splits or empties, one slot of the block list); stepping is O(1).
// Loaded blocks can point into a buffer the list keeps (Adopt), each
// taking a copy of its own bytes only when it is first changed, so loading
// a file copies nothing.
#ifndef VANTOR_PLATFORM_INDEX_SORTED_ENTRIES_H_
#define VANTOR_PLATFORM_INDEX_SORTED_ENTRIES_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::index {

class SortedEntries {
 public:
  static constexpr size_t kDefaultBlockEntries = 256;

  // A place in the list: an entry, or end() (one past the last).
  struct Pos {
    size_t block = 0;
    size_t slot = 0;
    friend bool operator==(const Pos&, const Pos&) = default;
  };

  // Entries are `entry_size` bytes; a block holds at most
  // `max_block_entries` of them (at least 4).
  explicit SortedEntries(size_t entry_size,
                         size_t max_block_entries = kDefaultBlockEntries);

  // Replaces the contents with `sorted`, whole entries in ascending order.
  void Assign(std::string_view sorted);
  // As Assign, without copying: `sorted` lies in memory that `owner` keeps
  // alive, and the list holds on to it until every block has changed.
  void Adopt(std::shared_ptr<const void> owner, std::string_view sorted);
  // All entries, in order, appended to `out`.
  void AppendTo(std::string* out) const;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t entry_size() const { return entry_size_; }
  size_t block_count() const { return blocks_.size(); }

  Pos begin() const { return Pos{}; }  // == end() when empty
  Pos end() const { return Pos{blocks_.size(), 0}; }
  // REQUIRES: p != end()
  std::string_view At(Pos p) const;
  Pos Next(Pos p) const;  // REQUIRES: p != end(); may give end()
  Pos Prev(Pos p) const;  // REQUIRES: p != begin(); Prev(end()) is the last

  // First entry whose first probe.size() bytes are >= probe, or end().
  // REQUIRES: probe.size() <= entry_size()
  Pos LowerBound(std::string_view probe) const;
  // First entry whose first probe.size() bytes are > probe, or end().
  Pos UpperBound(std::string_view probe) const;

  // Puts `entry` before the entry at `p` (at the end for end()) and gives
  // its position. REQUIRES: entry.size() == entry_size() and the order is
  // kept (p is LowerBound(entry) or an equal place).
  Pos Insert(Pos p, std::string_view entry);
  // Removes the entry at `p` and gives the position of the one after it.
  // REQUIRES: p != end()
  Pos Erase(Pos p);

 private:
  struct Block {
    std::string bytes;             // the block's own bytes, once it has any
    const char* shared = nullptr;  // else its entries, in owner_'s memory
    size_t count = 0;
    const char* data() const { return shared != nullptr ? shared : bytes.data(); }
  };
  const char* EntryPtr(const Block& b, size_t slot) const {
    return b.data() + slot * entry_size_;
  }
  // Gives `b` its own bytes before it is changed.
  void Own(Block& b) const;
  // First block whose last entry's prefix compares >= probe (upper: >).
  size_t FindBlock(std::string_view probe, bool upper) const;
  size_t FindSlot(const Block& b, std::string_view probe, bool upper) const;
  Pos SplitIfFull(Pos p);
  Pos MergeIfSmall(Pos p);

  size_t entry_size_;
  size_t max_block_entries_;
  size_t size_ = 0;
  std::vector<Block> blocks_;
  std::shared_ptr<const void> owner_;  // of the memory shared blocks are in
};

}  // namespace vantor::index

#endif  // VANTOR_PLATFORM_INDEX_SORTED_ENTRIES_H_
