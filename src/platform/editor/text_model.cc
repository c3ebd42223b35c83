/*
 * Keeps an edited text as paragraphs, wraps each into rows and moves a cursor over them. The
 * paragraphs, their row offsets and a table of first row numbers, with the total at the back, have
 * to stay in step. An edit changes the paragraph at the cursor, wraps it again with Wrap and then
 * renumbers with Recount, in that order, since Recount counts the offsets Wrap has stored. The
 * cursor is held as a paragraph and an offset, so wrapping alone does not move it; row and column
 * are worked out from the tables when asked for.
 */
#include "platform/editor/text_model.h"

#include <algorithm>

#include "platform/editor/memo_lines.h"

namespace vantor::editor {

TextModel::TextModel(std::string_view text, int width) : width_(std::max(width, 1)) {
  for (std::string_view line : HardLines(text)) paras_.emplace_back(line);
  terminated_ = !text.empty() && text.back() == '\n';
  // HardLines gives no line after a closing line end, so the empty piece is added here and Text()
  // writes that line end when it joins the pieces: "a\r\n" becomes "a" and "", with one shown
  // paragraph.
  if (terminated_) paras_.emplace_back();
  // An empty text still gets one paragraph, so there is a row for the cursor to stand on.
  if (paras_.empty()) paras_.emplace_back();
  wraps_.resize(paras_.size());
  for (int p = 0; p < static_cast<int>(paras_.size()); ++p) Wrap(p);
  first_row_.assign(1, 0);
  Recount(0);
}

std::string TextModel::Text() const {
  size_t size = 0;
  for (const std::string& p : paras_) size += p.size() + 2;
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < paras_.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += paras_[i];
  }
  return out;
}

void TextModel::Wrap(int p) {
  wraps_[static_cast<size_t>(p)] = WrapPoints(paras_[static_cast<size_t>(p)], width_);
}

void TextModel::Recount(int from) {
  const int count = Paragraphs();
  first_row_.resize(static_cast<size_t>(count) + 1);
  first_row_[0] = 0;
  // Only the entries after `from` are rewritten, so first_row_[from] must already be right.
  // Paragraphs of 2, 1 and 3 rows give 0, 2, 3, 6.
  for (int p = std::clamp(from, 0, count); p < count; ++p) {
    first_row_[static_cast<size_t>(p) + 1] =
        first_row_[static_cast<size_t>(p)] +
        static_cast<int>(wraps_[static_cast<size_t>(p)].size());
  }
}

void TextModel::InsertParagraph(int at, std::string text) {
  paras_.insert(paras_.begin() + at, std::move(text));
  wraps_.insert(wraps_.begin() + at, std::vector<int>{});
  Wrap(at);
  Recount(at);
}

void TextModel::EraseParagraph(int p) {
  paras_.erase(paras_.begin() + p);
  wraps_.erase(wraps_.begin() + p);
  if (Paragraphs() == 0) {
    // Only the closing line end was left: the text is now empty.
    terminated_ = false;
    paras_.assign(1, std::string());
    wraps_.assign(1, std::vector<int>{0});
  }
  // When the last shown paragraph went, p equals the new count and the loop in Recount does
  // nothing: cutting the table to size leaves the old first row of p at the back, which is the new
  // total.
  Recount(std::min(p, Paragraphs()));
}

int TextModel::ParagraphOfRow(int r) const {
  const auto shown_end = first_row_.end() - 1;
  // Each paragraph has at least one row, so the entries strictly rise and the last one not above r
  // is the paragraph sought: with 0, 2, 3 and r = 1 that is paragraph 0.
  return static_cast<int>(std::upper_bound(first_row_.begin(), shown_end, r) -
                          first_row_.begin()) -
         1;
}

int TextModel::RowStart(int r) const {
  const int p = ParagraphOfRow(r);
  return wraps_[static_cast<size_t>(p)]
               [static_cast<size_t>(r - first_row_[static_cast<size_t>(p)])];
}

int TextModel::RowEnd(int r) const {
  const int p = ParagraphOfRow(r);
  const std::vector<int>& w = wraps_[static_cast<size_t>(p)];
  const size_t next = static_cast<size_t>(r - first_row_[static_cast<size_t>(p)]) + 1;
  return next < w.size() ? w[next]
                         : static_cast<int>(paras_[static_cast<size_t>(p)].size());
}

std::string_view TextModel::Row(int r) const {
  const std::string& para = paras_[static_cast<size_t>(ParagraphOfRow(r))];
  const int start = RowStart(r);
  return std::string_view(para).substr(static_cast<size_t>(start),
                                       static_cast<size_t>(RowEnd(r) - start));
}

bool TextModel::EndsParagraph(int r) const {
  const int p = ParagraphOfRow(r);
  return r == first_row_[static_cast<size_t>(p) + 1] - 1;
}

int TextModel::MaxColumn(int r) const {
  const int len = RowEnd(r) - RowStart(r);
  return EndsParagraph(r) ? len : len - 1;
}

int TextModel::EndColumn(int r) const {
  const std::string_view row = Row(r);
  const int len = static_cast<int>(row.size());
  if (EndsParagraph(r)) return len;
  const size_t last = row.find_last_not_of(' ');
  // At width 10 "the quick brown fox" starts with the row "the quick ": last is 8, so the column
  // is 9. A cut word fills its row, and column len would already be the start of the next one.
  if (last == std::string_view::npos || static_cast<int>(last) + 1 >= len) return len - 1;
  return static_cast<int>(last) + 1;
}

int TextModel::row() const {
  const std::vector<int>& w = wraps_[static_cast<size_t>(para_)];
  // An offset equal to a row's start belongs to that row: with starts {0, 10}, offset 9 is on the
  // first row and 10 on the second.
  const int index =
      static_cast<int>(std::upper_bound(w.begin(), w.end(), off_) - w.begin()) - 1;
  return first_row_[static_cast<size_t>(para_)] + index;
}

int TextModel::column() const { return off_ - RowStart(row()); }

void TextModel::MoveTo(int r, int c) {
  // Clamped before the lookups, which index the tables with r unchecked.
  r = std::clamp(r, 0, rows() - 1);
  para_ = ParagraphOfRow(r);
  off_ = RowStart(r) + std::clamp(c, 0, MaxColumn(r));
}

bool TextModel::Left() {
  if (off_ > 0) {
    --off_;
  } else if (para_ > 0) {
    --para_;
    off_ = static_cast<int>(paras_[static_cast<size_t>(para_)].size());
  } else {
    return false;
  }
  return true;
}

bool TextModel::Right() {
  if (off_ < static_cast<int>(paras_[static_cast<size_t>(para_)].size())) {
    ++off_;
  } else if (para_ + 1 < Paragraphs()) {
    ++para_;
    off_ = 0;
  } else {
    return false;
  }
  return true;
}

void TextModel::WordLeft() {
  const std::string& s = paras_[static_cast<size_t>(para_)];
  size_t i = static_cast<size_t>(off_);
  while (i > 0 && s[i - 1] == ' ') --i;
  if (i == 0) {
    if (para_ == 0) {
      off_ = 0;
      return;
    }
    // The last word of the paragraph before (its start when it has none).
    --para_;
    const std::string& t = paras_[static_cast<size_t>(para_)];
    i = t.size();
    while (i > 0 && t[i - 1] == ' ') --i;
    while (i > 0 && t[i - 1] != ' ') --i;
    off_ = static_cast<int>(i);
    return;
  }
  while (i > 0 && s[i - 1] != ' ') --i;
  off_ = static_cast<int>(i);
}

void TextModel::WordRight() {
  const std::string& s = paras_[static_cast<size_t>(para_)];
  size_t i = static_cast<size_t>(off_);
  while (i < s.size() && s[i] != ' ') ++i;
  while (i < s.size() && s[i] == ' ') ++i;
  // Blanks alone up to the paragraph's end lead on to the next one, whose indentation is skipped
  // too.
  if (i < s.size()) {
    off_ = static_cast<int>(i);
  } else if (para_ + 1 < Paragraphs()) {
    ++para_;
    const std::string& t = paras_[static_cast<size_t>(para_)];
    const size_t first = t.find_first_not_of(' ');
    off_ = first == std::string::npos ? 0 : static_cast<int>(first);
  } else {
    off_ = static_cast<int>(s.size());
  }
}

void TextModel::TextEnd() {
  para_ = Paragraphs() - 1;
  off_ = static_cast<int>(paras_[static_cast<size_t>(para_)].size());
}

void TextModel::NextParagraph() {
  if (para_ + 1 < Paragraphs()) {
    ++para_;
    off_ = 0;
  } else {
    TextEnd();
  }
}

bool TextModel::Insert(char c) {
  paras_[static_cast<size_t>(para_)].insert(static_cast<size_t>(off_), 1, c);
  ++off_;
  // The whole paragraph is wrapped, as breaks before the cursor can move too: a blank put into a
  // word may let its first part fit on the row above.
  Wrap(para_);
  Recount(para_);
  return true;
}

bool TextModel::Overwrite(char c) {
  std::string& s = paras_[static_cast<size_t>(para_)];
  const size_t at = static_cast<size_t>(off_++);
  if (at < s.size()) {
    // The cursor has moved on, but the text is the same, so nothing is wrapped again.
    if (s[at] == c) return false;
    s[at] = c;
  } else {
    s += c;
  }
  Wrap(para_);
  Recount(para_);
  return true;
}

bool TextModel::InsertBlanks(int n) {
  if (n <= 0) return false;
  paras_[static_cast<size_t>(para_)].insert(static_cast<size_t>(off_),
                                            static_cast<size_t>(n), ' ');
  off_ += n;
  Wrap(para_);
  Recount(para_);
  return true;
}

bool TextModel::Split() {
  std::string& s = paras_[static_cast<size_t>(para_)];
  std::string tail = s.substr(static_cast<size_t>(off_));
  s.erase(static_cast<size_t>(off_));
  Wrap(para_);
  InsertParagraph(para_ + 1, std::move(tail));
  // InsertParagraph numbered the rows from the new paragraph on, from a start that shortening this
  // one may have changed, so they are numbered again from here.
  Recount(para_);
  ++para_;
  off_ = 0;
  return true;
}

bool TextModel::DeleteAtCursor() {
  std::string& s = paras_[static_cast<size_t>(para_)];
  if (off_ < static_cast<int>(s.size())) {
    s.erase(static_cast<size_t>(off_), 1);
  } else if (para_ + 1 < Paragraphs()) {
    s += paras_[static_cast<size_t>(para_) + 1];
    // This recounts with the old offsets of the joined paragraph; the Wrap and Recount below put
    // that right. `s` stays valid, as erasing from a vector leaves the elements before in place.
    EraseParagraph(para_ + 1);
  } else {
    return false;
  }
  Wrap(para_);
  Recount(para_);
  return true;
}

bool TextModel::DeleteBeforeCursor() {
  if (off_ > 0) {
    paras_[static_cast<size_t>(para_)].erase(static_cast<size_t>(--off_), 1);
  } else if (para_ > 0) {
    std::string& before = paras_[static_cast<size_t>(para_) - 1];
    // The old length is where the two texts meet: "ab" and "cd" give "abcd" with the cursor at 2.
    const int joint = static_cast<int>(before.size());
    before += paras_[static_cast<size_t>(para_)];
    EraseParagraph(para_);
    --para_;
    off_ = joint;
  } else {
    return false;
  }
  Wrap(para_);
  Recount(para_);
  return true;
}

bool TextModel::DeleteRow() {
  const int r = row();
  const int p = para_;
  std::string& s = paras_[static_cast<size_t>(p)];
  if (wraps_[static_cast<size_t>(p)].size() > 1) {
    const int start = RowStart(r);
    s.erase(static_cast<size_t>(start), static_cast<size_t>(RowEnd(r) - start));
    Wrap(p);
    Recount(p);
  } else if (Paragraphs() == 1 && !terminated_ && s.empty()) {
    return false;  // already an empty text
  } else {
    EraseParagraph(p);
  }
  // MoveTo sets paragraph and offset anew, as the old ones may now lie past the text, and clamps r
  // when the last row is gone.
  MoveTo(r, 0);
  return true;
}

}  // namespace vantor::editor
