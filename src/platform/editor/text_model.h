// TextModel: the text being edited, kept as its hard lines ("paragraphs")
// and wrapped into rows by WrapPoints, with a cursor on it. It is the text
// editor's engine (editor.h draws it and maps keys onto it); nothing here
// knows about the screen.
//
// Soft wraps exist only as rows: Text() gives the hard lines joined by
// CR LF, exactly as loaded when nothing was changed. A text that ended with
// a line end keeps it: that last, empty piece after it is no row, the
// cursor never goes there and no edit removes it (so appending lines to a
// sale memo afterwards still starts a line of its own), unless every row is
// deleted and the text becomes empty.
//
// Rows are counted from 0 over the whole text; a row's column counts from 0.
// The cursor is a paragraph and an offset into it; on screen it is on the
// last row starting at or before that offset, so an offset at a soft break
// shows at the start of the next row.
#ifndef VANTOR_PLATFORM_EDITOR_TEXT_MODEL_H_
#define VANTOR_PLATFORM_EDITOR_TEXT_MODEL_H_

#include <string>
#include <string_view>
#include <vector>

namespace vantor::editor {

class TextModel {
 public:
  // Reads `text` (line ends as in memo_lines.h) to wrap at `width` (below
  // 1 counts as 1); the cursor starts at the beginning.
  TextModel(std::string_view text, int width);

  // The hard lines joined by CR LF, the closing line end kept.
  std::string Text() const;

  // Rows: how many (at least 1), and row `r`'s characters, blanks hanging
  // at its break included. REQUIRES: 0 <= r < rows().
  int rows() const { return first_row_.back(); }
  std::string_view Row(int r) const;
  // Whether row `r` ends a paragraph (a hard line end or the text's end).
  bool EndsParagraph(int r) const;
  // The last column the cursor can take on row `r`: past its last
  // character on a row that ends a paragraph, its last character (the
  // following offset belongs to the next row) on the others.
  int MaxColumn(int r) const;
  // Where End puts the cursor on row `r`: the end of a paragraph's last
  // row, else just after the row's last word (on the first blank hanging
  // at the break), or on the last character of a cut word.
  int EndColumn(int r) const;

  // The cursor.
  int row() const;
  int column() const;
  int paragraph() const { return para_; }
  // Whether the cursor is past the last character of its paragraph.
  bool AtParagraphEnd() const {
    return off_ == static_cast<int>(paras_[static_cast<size_t>(para_)].size());
  }
  // Puts the cursor on row `r` (clamped into the text), column `c`
  // (clamped to 0..MaxColumn).
  void MoveTo(int r, int c);
  // One character left or right, across line ends; false at either end of
  // the text.
  bool Left();
  bool Right();
  // Start of the word before / after the cursor (words are runs of
  // non-blanks; a line end also separates words). At the last word,
  // WordRight goes to the end of the text.
  void WordLeft();
  void WordRight();
  void TextStart() { para_ = 0, off_ = 0; }
  void TextEnd();
  // Start of the next paragraph, or the end of the text on the last.
  void NextParagraph();

  // Edits at the cursor; each returns whether the text changed.
  // Inserts `c` before the cursor and moves past it.
  bool Insert(char c);
  // Replaces the character at the cursor (or appends at a paragraph's
  // end) and moves past it.
  bool Overwrite(char c);
  // Inserts `n` blanks before the cursor and moves past them.
  bool InsertBlanks(int n);
  // Breaks the paragraph at the cursor; the cursor goes to the start of the
  // new one.
  bool Split();
  // Deletes the character at the cursor; at a paragraph's end joins the
  // next one to it (not past the text's last row).
  bool DeleteAtCursor();
  // Deletes the character before the cursor; at a paragraph's start joins
  // it to the one before, the cursor staying between the two.
  bool DeleteBeforeCursor();
  // Deletes the cursor's row: the whole paragraph with its line end when
  // the row is all of it, else that row's characters. The cursor goes to
  // the start of the row now in its place (the last row when it was last).
  bool DeleteRow();

 private:
  int Paragraphs() const {
    return static_cast<int>(paras_.size()) - (terminated_ ? 1 : 0);
  }
  // Wraps paragraph p again; Recount numbers the rows again from
  // paragraph `from` on.
  void Wrap(int p);
  void Recount(int from);
  void InsertParagraph(int at, std::string text);
  void EraseParagraph(int p);
  // Paragraph of row r; its characters run from RowStart to RowEnd.
  int ParagraphOfRow(int r) const;
  int RowStart(int r) const;
  int RowEnd(int r) const;

  int width_;
  std::vector<std::string> paras_;
  std::vector<std::vector<int>> wraps_;  // WrapPoints of each paragraph
  std::vector<int> first_row_;           // per shown paragraph, + total
  bool terminated_ = false;              // paras_.back() is the closing ""
  int para_ = 0;
  int off_ = 0;
};

}  // namespace vantor::editor

#endif  // VANTOR_PLATFORM_EDITOR_TEXT_MODEL_H_
