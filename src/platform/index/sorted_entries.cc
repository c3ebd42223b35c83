/*
 * Keeps fixed-size entries sorted in a vector of blocks and finds places by binary search, first
 * for the block and then for the slot. Insert and Erase edit one block and then split it or merge
 * it with its neighbour, so positions held from before a change may no longer be right. No block
 * is ever left empty, and the searches and steps rely on that. A block reads either its own bytes
 * or the adopted buffer, and Own switches it to its own before an edit.
 */
#include "platform/index/sorted_entries.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace vantor::index {
namespace {

// Negative, zero or positive as the first probe.size() bytes of `entry`
// compare with `probe`.
int ComparePrefix(const char* entry, std::string_view probe) {
  // memcmp orders bytes as unsigned values. An empty probe equals every entry, so LowerBound gives
  // begin() and UpperBound gives end().
  return probe.empty() ? 0 : std::memcmp(entry, probe.data(), probe.size());
}

// Tells whether a search must go past an entry: a lower bound skips smaller ones, an upper bound
// skips equal ones too.
bool Before(int cmp, bool upper) { return upper ? cmp <= 0 : cmp < 0; }

}  // namespace

// The minimum of 4 keeps the bulk fill in Adopt at 3 or more; a fill of 0 would divide by zero
// there.
SortedEntries::SortedEntries(size_t entry_size, size_t max_block_entries)
    : entry_size_(entry_size),
      max_block_entries_(std::max<size_t>(max_block_entries, 4)) {}

void SortedEntries::Assign(std::string_view sorted) { Adopt(nullptr, sorted); }

// With a null owner the bytes are copied, which is how Assign works. `sorted` must not point into
// this list's own blocks, since they are cleared before it is read.
void SortedEntries::Adopt(std::shared_ptr<const void> owner, std::string_view sorted) {
  assert(sorted.size() % entry_size_ == 0);
  blocks_.clear();
  owner_ = std::move(owner);
  size_ = sorted.size() / entry_size_;
  // Bulk-built blocks are left three quarters full, so the first inserts
  // into them do not split at once.
  const size_t fill = max_block_entries_ * 3 / 4;
  // With blocks of 256 the fill is 192, so 500 entries make blocks of 192, 192 and 116.
  blocks_.reserve(size_ / fill + 1);
  for (size_t first = 0; first < size_; first += fill) {
    const size_t n = std::min(fill, size_ - first);
    const std::string_view bytes = sorted.substr(first * entry_size_, n * entry_size_);
    if (owner_) {
      blocks_.push_back(Block{{}, bytes.data(), n});
    } else {
      blocks_.push_back(Block{std::string(bytes), nullptr, n});
    }
  }
}

// Must run before `bytes` is edited, because data() prefers `shared` and would go on showing the
// old entries.
void SortedEntries::Own(Block& b) const {
  if (b.shared == nullptr) return;
  b.bytes.assign(b.shared, b.count * entry_size_);
  b.shared = nullptr;
}

void SortedEntries::AppendTo(std::string* out) const {
  out->reserve(out->size() + size_ * entry_size_);
  for (const Block& b : blocks_) out->append(b.data(), b.count * entry_size_);
}

std::string_view SortedEntries::At(Pos p) const {
  assert(p.block < blocks_.size() && p.slot < blocks_[p.block].count);
  return {EntryPtr(blocks_[p.block], p.slot), entry_size_};
}

// Stepping off the last slot of the last block gives {block count, 0}, which is exactly end().
SortedEntries::Pos SortedEntries::Next(Pos p) const {
  assert(p != end());
  if (p.slot + 1 < blocks_[p.block].count) return {p.block, p.slot + 1};
  return {p.block + 1, 0};
}

SortedEntries::Pos SortedEntries::Prev(Pos p) const {
  assert(p != begin());
  if (p.slot > 0) return {p.block, p.slot - 1};
  return {p.block - 1, blocks_[p.block - 1].count - 1};
}

// Looking at last entries is enough: a block whose last entry comes before the probe cannot hold
// the answer. With blocks ending in 10, 20 and 30, probe 20 gives block 1, or block 2 for upper.
size_t SortedEntries::FindBlock(std::string_view probe, bool upper) const {
  size_t lo = 0;
  size_t hi = blocks_.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const Block& b = blocks_[mid];
    if (Before(ComparePrefix(EntryPtr(b, b.count - 1), probe), upper)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// FindBlock chose a block whose last entry qualifies, so the result is a real slot and not
// b.count.
size_t SortedEntries::FindSlot(const Block& b, std::string_view probe, bool upper) const {
  size_t lo = 0;
  size_t hi = b.count;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (Before(ComparePrefix(EntryPtr(b, mid), probe), upper)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

SortedEntries::Pos SortedEntries::LowerBound(std::string_view probe) const {
  assert(probe.size() <= entry_size_);
  const size_t block = FindBlock(probe, /*upper=*/false);
  if (block == blocks_.size()) return end();
  return {block, FindSlot(blocks_[block], probe, /*upper=*/false)};
}

SortedEntries::Pos SortedEntries::UpperBound(std::string_view probe) const {
  assert(probe.size() <= entry_size_);
  const size_t block = FindBlock(probe, /*upper=*/true);
  if (block == blocks_.size()) return end();
  return {block, FindSlot(blocks_[block], probe, /*upper=*/true)};
}

SortedEntries::Pos SortedEntries::Insert(Pos p, std::string_view entry) {
  assert(entry.size() == entry_size_);
  if (blocks_.empty()) {
    blocks_.push_back(Block{std::string(entry), nullptr, 1});
    size_ = 1;
    return begin();
  }
  // end() names no block, so the entry is added behind the last slot of the last block.
  if (p == end()) p = {blocks_.size() - 1, blocks_.back().count};
  Block& b = blocks_[p.block];
  Own(b);
  b.bytes.insert(p.slot * entry_size_, entry.data(), entry_size_);
  ++b.count;
  ++size_;
  return SplitIfFull(p);
}

// A full block gives its upper half to a new block that follows it.
SortedEntries::Pos SortedEntries::SplitIfFull(Pos p) {
  Block& b = blocks_[p.block];
  if (b.count <= max_block_entries_) return p;
  // With a maximum of 4, the fifth entry leaves 2 here and moves 3, and slot 3 becomes slot 1 of
  // the new block. Inserting that block may move the vector's storage, so `b` is not used
  // afterwards.
  const size_t keep = b.count / 2;
  Block upper{b.bytes.substr(keep * entry_size_), nullptr, b.count - keep};
  b.bytes.resize(keep * entry_size_);
  b.count = keep;
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block) + 1,
                 std::move(upper));
  if (p.slot < keep) return p;
  return {p.block + 1, p.slot - keep};
}

SortedEntries::Pos SortedEntries::Erase(Pos p) {
  assert(p != end());
  Block& b = blocks_[p.block];
  Own(b);
  b.bytes.erase(p.slot * entry_size_, entry_size_);
  --b.count;
  --size_;
  if (b.count == 0) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block));
    // The following block has moved into this index, or the position is now end().
    return {p.block, 0};
  }
  return MergeIfSmall(p);
}

// A block that has shrunk to a quarter takes in the block after it when
// both fit in one, so erasing cannot leave a long list of tiny blocks.
// `p` is the slot of the entry that followed the erased one.
SortedEntries::Pos SortedEntries::MergeIfSmall(Pos p) {
  Block& b = blocks_[p.block];
  const size_t next = p.block + 1;
  // With a maximum of 256, a block under 64 entries merges when the two make 128 or fewer, which
  // leaves room before the next split.
  if (b.count < max_block_entries_ / 4 && next < blocks_.size() &&
      b.count + blocks_[next].count <= max_block_entries_ / 2) {
    b.bytes.append(blocks_[next].data(), blocks_[next].count * entry_size_);
    b.count += blocks_[next].count;
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(next));
  }
  // The last entry was erased and nothing was merged in, so the next one starts the following
  // block.
  if (p.slot == b.count) return {p.block + 1, 0};
  return p;
}

}  // namespace vantor::index
