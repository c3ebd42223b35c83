/*
 * Splits comma-separated bytes into rows of cells. ParseCsv takes off a byte-order mark, settles
 * the encoding once for the whole file, then calls RowReader until the text is used up. Read
 * collects a row by calling ReadCell, which stops before the comma or line end and leaves it for
 * Read to consume. The two share a position and a line count that only move forward. The first
 * quoting error ends the parse without any rows.
 */
#include "tools/import/csv.h"

#include "platform/base/cp437.h"

namespace vantor::import {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the rows of `text` one by one, counting the lines they begin on.
class RowReader {
 public:
  explicit RowReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  int line() const { return line_; }

  Status Read(std::vector<std::string>* cells) {
    cells->clear();
    for (;;) {
      std::string cell;
      VANTOR_RETURN_IF_ERROR(ReadCell(&cell));
      cells->push_back(std::move(cell));
      // Tested after the cell is stored, so "a," at the end of the text still gives a second,
      // empty cell.
      if (AtEnd()) return Status::Ok();
      const char c = text_[pos_++];
      if (c == ',') continue;
      EndLine(c);
      return Status::Ok();
    }
  }

 private:
  // Past a line end whose first byte `c` was just read.
  void EndLine(char c) {
    if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  }

  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

  Status ReadCell(std::string* cell) {
    // A quote opens a quoted field only as its first byte; later in an unquoted cell it is
    // ordinary text.
    if (AtEnd() || text_[pos_] != '"') {
      while (!AtEnd() && text_[pos_] != ',' && !IsLineEnd(text_[pos_]))
        cell->push_back(text_[pos_++]);
      return Status::Ok();
    }
    // Kept because line_ moves on over line ends inside the quotes, while the error names the line
    // of the opening quote.
    const int opened = line_;
    ++pos_;
    for (;;) {
      if (AtEnd()) {
        return Status::InvalidArgument("line " + std::to_string(opened) +
                                       ": a quoted field is not closed");
      }
      const char c = text_[pos_++];
      if (c == '"') {
        if (!AtEnd() && text_[pos_] == '"') {
          cell->push_back('"');
          ++pos_;
          continue;
        }
        if (!AtEnd() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) {
          return Status::InvalidArgument("line " + std::to_string(line_) +
                                         ": text after the closing quote of a field");
        }
        return Status::Ok();
      }
      cell->push_back(c);
      // Both bytes stay in the cell but count as one line.
      if (c == '\r' && !AtEnd() && text_[pos_] == '\n') {
        cell->push_back('\n');
        ++pos_;
        ++line_;
      } else if (IsLineEnd(c)) {
        ++line_;
      }
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    if (!DecodeUtf8(bytes, &pos)) return false;
  }
  return true;
}

Result<CsvFile> ParseCsv(std::string_view bytes) {
  CsvFile file;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  file.utf8 = IsUtf8(bytes);
  RowReader reader(bytes);
  while (!reader.AtEnd()) {
    CsvRow row;
    // Taken before Read, which moves the count past the row.
    row.line = reader.line();
    VANTOR_RETURN_IF_ERROR(reader.Read(&row.cells));
    if (row.cells.size() == 1 && row.cells[0].empty()) continue;  // an empty line
    file.rows.push_back(std::move(row));
  }
  return file;
}

}  // namespace vantor::import
