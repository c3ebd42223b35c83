/*
 * Turns key expressions into fixed-length index keys and checks an index against its table.
 * Compile settles the key's type and length from the expression; Encode and SearchKey then produce
 * bytes in the same form for a record and for a sought value, so keys compare as plain bytes.
 * CollectEntries, SortEntries and CompareEntries work in that order: compute each record's key,
 * put them in index order, then walk them beside the real index. The collecting functions move the
 * table's current record and leave it past the last one. TableStampOf condenses the stored table
 * into sizes and checksums.
 */
#include "platform/workarea/index_key.h"

#include <algorithm>

#include "platform/index/key.h"
#include "platform/workarea/record_row.h"

namespace vantor::workarea {

using index::KeyType;
using value::Type;
using value::Value;

Result<IndexKey> IndexKey::Compile(const std::string& text, const table::Table& table) {
  TableResolver resolver(table);
  auto compiled = expr::Compile(text, resolver);
  if (!compiled.ok()) return compiled.status();
  IndexKey key;
  key.expr_ = std::move(*compiled);
  switch (key.expr_.type()) {
    case Type::kNumeric:
      key.type_ = KeyType::kNumeric;
      break;
    case Type::kDate:
      key.type_ = KeyType::kDate;
      break;
    case Type::kLogical:
      // The key type is left at its default; the flag makes Encode and SearchKey write a single
      // letter instead.
      key.logical_ = true;
      break;
    case Type::kChar:
    case Type::kMemo:
      // Keys have a fixed length, so text whose width cannot be told from the expression cannot be
      // one.
      if (key.expr_.width() <= 0) {
        return Status::InvalidArgument("key " + text +
                                       ": the length of its text is not known");
      }
      // Longer text is cut, so records that differ only beyond the limit share a key.
      key.length_ = std::min(key.expr_.width(), index::kMaxCharKeyLength);
      break;
  }
  key.length_ = index::KeyLength(key.type_, key.length_);
  return key;
}

bool IndexKey::Matches(const index::IndexDefinition& def,
                       const table::Table& table) const {
  // The cheap comparison comes first; the expression is compiled only when type and length agree.
  if (def.type != type_ || def.length != length_) return false;
  auto theirs = Compile(def.expr_text, table);
  // Compiled forms are compared, not the text as written. A definition that does not compile
  // against this table counts as a mismatch, not an error.
  return theirs.ok() && theirs->expr_.Serialize() == expr_.Serialize();
}

void IndexKey::Encode(const expr::Row& row, std::string* out) const {
  if (logical_) {
    // 'F' sorts before 'T', so false comes first.
    out->assign(1, expr_.EvalBool(row) ? 'T' : 'F');
    return;
  }
  switch (type_) {
    case KeyType::kChar:
      expr_.EvalText(row, out);
      // Pads short text with spaces or cuts long text: "12" in a 12-character key is followed by
      // ten spaces.
      out->resize(static_cast<size_t>(length_), ' ');
      return;
    case KeyType::kNumeric:
      // The number and date encoders append, and callers reuse the string, so the previous
      // record's key has to be cleared.
      out->clear();
      index::AppendNumberKey(expr_.EvalNumber(row), out);
      return;
    case KeyType::kDate:
      out->clear();
      index::AppendDateKey(expr_.EvalDate(row), out);
      return;
  }
}

Result<std::string> IndexKey::SearchKey(const Value& v, bool exact) const {
  if (logical_) {
    if (v.type() != Type::kLogical) {
      return Status::InvalidArgument("a logical key is sought with .T. or .F.");
    }
    return std::string(1, v.logical() ? 'T' : 'F');
  }
  auto key = index::EncodeSearchKey(v, type_, length_);
  if (key.ok() && exact && type_ == KeyType::kChar) {
    // Padding makes the search value as long as a stored key, so "12" no longer matches "123" as a
    // prefix.
    key->resize(static_cast<size_t>(length_), ' ');
  }
  return key;
}

Result<index::TableStamp> TableStampOf(const table::Table& table) {
  index::TableStamp stamp;
  std::string bytes;
  const auto header_length = static_cast<size_t>(table.header_length());
  VANTOR_RETURN_IF_ERROR(table.ReadStored(0, header_length, &bytes));
  // The fields below are read from bytes 1 to 7.
  if (bytes.size() < 8) return Status::Corruption(table.path() + ": header truncated");
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  stamp.header_crc = Crc32c(bytes);
  stamp.last_update = h[1] | (h[2] << 8) | (h[3] << 16);
  // The count is stored low byte first: 10 27 00 00 in hex is 10000. The top byte is widened
  // before the shift, since 128 or more shifted by 24 would overflow an int.
  stamp.record_count = static_cast<uint32_t>(h[4] | (h[5] << 8) | (h[6] << 16)) |
                       (static_cast<uint32_t>(h[7]) << 24);
  auto size = table.StoredSize();
  if (!size.ok()) return size.status();
  stamp.table_size = *size;
  stamp.memo_blocks = table.MemoNextFree();
  // Only records wholly in the file are sampled (a damaged table's count
  // may say more).
  const uint64_t length = static_cast<uint64_t>(table.record_length());
  // Guards against dividing by a zero record length and against the unsigned subtraction wrapping
  // when the file is shorter than its header.
  const uint64_t whole =
      length == 0 || *size < header_length ? 0 : (*size - header_length) / length;
  const uint64_t count = std::min<uint64_t>(stamp.record_count, whole);
  const uint64_t samples = std::min<uint64_t>(count, kStampSampleRecords);
  uint32_t crc = 0;
  for (uint64_t i = 0; i < samples; ++i) {
    // Spreads the samples evenly, first and last record included: 4 samples of 10 records are 1,
    // 4, 7 and 10. A single sample is handled apart, as the divisor would be zero.
    const uint64_t recno = samples == 1 ? 1 : 1 + i * (count - 1) / (samples - 1);
    VANTOR_RETURN_IF_ERROR(table.ReadStored(header_length + (recno - 1) * length,
                                            static_cast<size_t>(length), &bytes));
    // Each checksum continues from the one before, so the result covers all samples in order; with
    // no records it stays 0.
    crc = Crc32c(bytes, crc);
  }
  stamp.sample_crc = crc;
  return stamp;
}

Result<std::vector<index::Entry>> CollectEntries(table::Table& table,
                                                 const IndexKey& key) {
  RecordRow row(table);
  row.set_image(&table.Current());
  std::vector<index::Entry> entries;
  entries.reserve(static_cast<size_t>(table.RecCount()));
  const int64_t count = table.RecCount();
  // Goes by record number without asking whether a record is shown, so deleted and filtered
  // records get entries too. The result is in record order, not key order.
  for (int64_t r = 1; r <= count; ++r) {
    VANTOR_RETURN_IF_ERROR(table.GoTo(r));
    index::Entry e;
    key.Encode(row, &e.key);
    e.recno = static_cast<uint32_t>(r);
    entries.push_back(std::move(e));
  }
  VANTOR_RETURN_IF_ERROR(table.GoTo(count + 1));
  return entries;
}

// Computes the same keys as CollectEntries but packs them into one buffer, avoiding a string for
// each record.
Result<std::string> CollectEntryBytes(table::Table& table, const IndexKey& key) {
  RecordRow row(table);
  row.set_image(&table.Current());
  const int64_t count = table.RecCount();
  std::string entries, one;
  entries.reserve(static_cast<size_t>(count) * (static_cast<size_t>(key.length()) + 4));
  for (int64_t r = 1; r <= count; ++r) {
    VANTOR_RETURN_IF_ERROR(table.GoTo(r));
    key.Encode(row, &one);
    index::AppendEntryBytes(&entries, one, static_cast<uint32_t>(r));
  }
  VANTOR_RETURN_IF_ERROR(table.GoTo(count + 1));
  return entries;
}

}  // namespace vantor::workarea

namespace vantor::workarea {
namespace {

std::string Printable(std::string_view key) {
  std::string out;
  for (unsigned char c : key) {
    // The unsigned type keeps bytes from 0x80 up out of the printable range; byte 9 comes out as
    // \x09.
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string Describe(std::string_view key, uint32_t recno) {
  return "record " + std::to_string(recno) + " key \"" + Printable(key) + "\"";
}

}  // namespace

void SortEntries(std::vector<index::Entry>* entries, bool unique) {
  std::sort(entries->begin(), entries->end(),
            [](const index::Entry& a, const index::Entry& b) {
              // Equal keys are ordered by record number, the order CompareEntries expects of the
              // index.
              const int c = a.key.compare(b.key);
              return c != 0 ? c < 0 : a.recno < b.recno;
            });
  if (!unique) return;
  auto same_key = [](const index::Entry& a, const index::Entry& b) {
    return a.key == b.key;
  };
  // Relies on the sort above: equal keys are adjacent and the lowest record number comes first, so
  // that one is kept.
  entries->erase(std::unique(entries->begin(), entries->end(), same_key), entries->end());
}

// Walks both sequences in step, so expected must already be sorted as SortEntries leaves it. The
// report may be null.
Status CompareEntries(index::Index& ix, const std::vector<index::Entry>& expected,
                      std::string* report) {
  constexpr int kMaxListed = 10;
  std::string lines;
  int differences = 0;
  auto note = [&](const std::string& line) {
    // Every difference is counted, but only the first ten are listed.
    if (++differences <= kMaxListed) lines += line + "\n";
  };
  size_t i = 0;
  bool more = ix.First();
  while (more || i < expected.size()) {
    const bool have_entry = more;
    const bool have_expected = i < expected.size();
    int cmp = 0;  // <0: the index has an entry too many, >0: one is missing
    if (have_entry && have_expected) {
      cmp = ix.key().compare(expected[i].key);
      if (cmp == 0)
        cmp = ix.recno() < expected[i].recno ? -1 : ix.recno() > expected[i].recno;
    } else {
      // Once one side has run out, whatever remains on the other is extra or missing.
      cmp = have_entry ? -1 : 1;
    }
    if (cmp < 0) {
      note("extra entry: " + Describe(ix.key(), ix.recno()));
      more = ix.Next();
    } else if (cmp > 0) {
      // Only the expected side moves on. With entries a, c against a, b, c, b is reported missing
      // and c is then compared again and agrees.
      note("missing entry: " + Describe(expected[i].key, expected[i].recno));
      ++i;
    } else {
      more = ix.Next();
      ++i;
    }
  }
  std::string summary = std::to_string(ix.size()) + " entries, " +
                        std::to_string(expected.size()) + " expected";
  if (differences == 0) {
    if (report) *report = summary + ": the index agrees with the table\n";
    return Status::Ok();
  }
  summary += ", " + std::to_string(differences) + " differences";
  if (report) {
    *report = summary + "\n" + lines;
    if (differences > kMaxListed) *report += "...\n";
  }
  return Status::Corruption(ix.path() + ": the index disagrees with the table (" +
                            summary + ")");
}

}  // namespace vantor::workarea
