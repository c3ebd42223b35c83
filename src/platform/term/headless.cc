/*
 * Parses key scripts into a queue and serves reads from it without real waiting. AddKeys reads a
 * whole script through ReadQuoted, ReadSize and KeyFromName before it appends anything, and
 * ReadKey takes entries off the front. Negative codes in the queue mark time-outs and size
 * changes; the sizes wait in sizes_ in the same order, so both queues must be filled and emptied
 * in step.
 */
#include "platform/term/headless.h"

#include <cstdio>
#include <tuple>
#include <vector>

#include "platform/base/cp437.h"

namespace vantor::term {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// `at` is a byte offset from 0 and the message counts from 1, so offset 5 is column 6; a
// multi-byte UTF-8 character takes several columns.
Status ScriptError(std::string_view what, std::string_view token, size_t at) {
  return Status::InvalidArgument("key script: " + std::string(what) + " \"" +
                                 std::string(token) + "\" at column " +
                                 std::to_string(at + 1));
}

// Reads the quoted run starting at script[*pos] (the opening quote) into
// `keys`, leaving *pos after the closing quote.
Status ReadQuoted(std::string_view script, size_t* pos, std::vector<Key>* keys) {
  const size_t start = *pos;
  size_t i = start + 1;
  bool typed = false;
  while (true) {
    if (i >= script.size()) {
      return ScriptError("unclosed quote", script.substr(start), start);
    }
    if (script[i] == '\'') {
      // The doubled quote must be tested before the closing one: in '''' the middle pair types one
      // quote and the last ends the run.
      if (i + 1 < script.size() && script[i + 1] == '\'') {
        keys->push_back('\'');
        typed = true;
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    // DecodeUtf8 moves i on, so the character's own offset is kept for the error.
    const size_t at = i;
    std::optional<char32_t> cp = DecodeUtf8(script, &i);
    std::optional<uint8_t> b = cp ? UnicodeToCp437(*cp) : std::nullopt;
    if (!b || !IsCharKey(*b)) {
      return ScriptError("character that cannot be typed in",
                         script.substr(start, i - start), at);
    }
    keys->push_back(*b);
    typed = true;
  }
  if (!typed) return ScriptError("empty quotes", script.substr(start, i - start), start);
  // The script may end here; otherwise a blank must follow, so 'ab'c is refused at column 5.
  if (i < script.size() && !IsBlank(script[i])) {
    return ScriptError("no blank after quotes", script.substr(start, i - start + 1), i);
  }
  *pos = i;
  return Status::Ok();
}

// Reads "SIZE=<rows>x<cols>" (any case) into *rows and *cols.
bool ReadSize(std::string_view token, int* rows, int* cols) {
  constexpr std::string_view kPrefix = "SIZE=";
  if (token.size() <= kPrefix.size() || !EqualsNoCase(token.substr(0, 5), kPrefix))
    return false;
  // sscanf needs a terminating NUL, which a string_view does not promise.
  const std::string text(token.substr(kPrefix.size()));
  char x = 0, rest = 0;
  // Exactly 3 means nothing follows the columns: 60x20 gives 3, 60x20a gives 4, 60x gives 2. 0x80
  // also gives 3 but fails on its zero rows.
  return std::sscanf(text.c_str(), "%d%c%d%c", rows, &x, cols, &rest) == 3 &&
         (x == 'x' || x == 'X') && *rows > 0 && *cols > 0;
}

}  // namespace

// clock_ is set from owned_clock_, which works because the header declares owned_clock_ first.
HeadlessBackend::HeadlessBackend()
    : owned_clock_(
          std::make_unique<FakeClock>(*value::Date::FromYmd(2024, 1, 15), 9 * 3600)),
      clock_(owned_clock_.get()) {}

HeadlessBackend::HeadlessBackend(FakeClock& clock) : clock_(&clock) {}

void HeadlessBackend::Present(const Grid& grid) {
  frame_ = grid;
  ++presents_;
}

std::optional<Key> HeadlessBackend::ReadKey(int64_t timeout_ms) {
  while (!queue_.empty()) {
    const Key k = queue_.front();
    queue_.pop_front();
    // The size takes effect when its entry is read, not when it is queued, and no time passes.
    if (k == kResizeEntry) {
      std::tie(rows_, cols_) = sizes_.front();
      sizes_.pop_front();
      return key::kResize;
    }
    if (k != kTimeoutEntry) return k;
    if (timeout_ms >= 0) {
      clock_->Advance(timeout_ms);
      return std::nullopt;
    }
  }
  if (timeout_ms < 0) return key::kEof;
  clock_->Advance(timeout_ms);
  return std::nullopt;
}

void HeadlessBackend::Bell() { ++bells_; }

Status HeadlessBackend::AddKeys(std::string_view script) {
  std::vector<Key> keys;
  std::vector<std::pair<int, int>> sizes;
  size_t pos = 0;
  while (pos < script.size()) {
    if (IsBlank(script[pos])) {
      ++pos;
      continue;
    }
    if (script[pos] == '\'') {
      VANTOR_RETURN_IF_ERROR(ReadQuoted(script, &pos, &keys));
      continue;
    }
    const size_t start = pos;
    while (pos < script.size() && !IsBlank(script[pos])) ++pos;
    // A token holds no blank, so KeyFromName's "CHAR a" and "KEY 0x1F0" forms cannot occur here.
    const std::string_view token = script.substr(start, pos - start);
    int rows = 0, cols = 0;
    if (EqualsNoCase(token, "TIMEOUT")) {
      keys.push_back(kTimeoutEntry);
    } else if (ReadSize(token, &rows, &cols)) {
      keys.push_back(kResizeEntry);
      sizes.emplace_back(rows, cols);
    } else if (std::optional<Key> k = KeyFromName(token)) {
      keys.push_back(*k);
    } else {
      // A malformed size such as SIZE=20x also ends here, as KeyFromName does not know it either.
      return ScriptError("unknown key", token, start);
    }
  }
  queue_.insert(queue_.end(), keys.begin(), keys.end());
  sizes_.insert(sizes_.end(), sizes.begin(), sizes.end());
  return Status::Ok();
}

void HeadlessBackend::AddKey(Key k) { queue_.push_back(k); }

void HeadlessBackend::AddTimeout() { queue_.push_back(kTimeoutEntry); }

void HeadlessBackend::AddResize(int rows, int cols) {
  queue_.push_back(kResizeEntry);
  sizes_.emplace_back(rows, cols);
}

}  // namespace vantor::term
