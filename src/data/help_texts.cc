/*
 * Turns the readable help source into checked entries, and entries into the records of the help
 * table. ParseHelpSource splits the source into lines and gathers the text under each "@" line;
 * Parser checks the header at once and the text when the entry ends, because the window decides
 * how much text fits. The first error ends the reading and names its line. WriteHelpTable does no
 * checking of its own and relies on entries that have been through the parser.
 */
#include "data/help_texts.h"

#include <cctype>
#include <set>
#include <sstream>
#include <utility>

#include "data/files.h"
#include "data/mkdbf.h"
#include "platform/base/cp437.h"
#include "platform/table/table.h"
#include "platform/value/text.h"

namespace vantor::data {
namespace {

constexpr int kNameWidth = 10;

// The pieces are views into `text`, which must outlive them. Blank lines are kept so that line
// numbers stay right, but a final newline adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsName(std::string_view s) {
  if (s.empty() || s.size() > kNameWidth) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool ReadNumber(const std::string& s, int* out) {
  // With at most two characters, all of them digits, stoi can neither throw nor overflow. A sign
  // is refused, so results run from 0 to 99.
  if (s.empty() || s.size() > 2) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  *out = std::stoi(s);
  return true;
}

// Holds nothing but the source name for messages, as a view, so the caller's string must outlive
// the parser.
class Parser {
 public:
  explicit Parser(std::string_view name) : name_(name) {}

  Status Error(int line, const std::string& what) const {
    return Status::InvalidArgument(std::string(name_) + ":" + std::to_string(line) +
                                   ": " + what);
  }

  // The "@" line of an entry.
  Status Header(int line, std::string_view text, HelpEntry* e) const {
    // Cutting the first character needs a line that is not empty; the caller has already seen the
    // "@" there. No blank is required after it.
    const std::vector<std::string> w = Words(text.substr(1));
    if (w.size() != 6) {
      return Error(line, "want @ PROCEDURE VARIABLE TOP LEFT BOTTOM RIGHT");
    }
    if (!IsName(w[0])) return Error(line, "bad procedure name " + w[0]);
    if (w[1] != "-" && !IsName(w[1])) return Error(line, "bad variable name " + w[1]);
    // Names are put in upper case here so that the later check for duplicates ignores case.
    e->procedure = value::Upper(w[0]);
    e->variable = w[1] == "-" ? "" : value::Upper(w[1]);
    // The order must be that of the words on the line: w[2] is the top row and w[5] the right
    // column.
    int* corners[] = {&e->top, &e->left, &e->bottom, &e->right};
    for (int i = 0; i < 4; ++i) {
      if (!ReadNumber(w[2 + static_cast<size_t>(i)], corners[i])) {
        return Error(line, "bad window position " + w[2 + static_cast<size_t>(i)]);
      }
    }
    // The frame takes the outer rows and columns, so the far edge must lie at least two beyond the
    // near one. Rows 4 to 6 leave one line for text; rows 4 to 5 leave none and are refused.
    if (e->top < 1 || e->bottom > 23 || e->left < 2 || e->right > 77 ||
        e->bottom < e->top + 2 || e->right < e->left + 2) {
      return Error(line, "window off the screen or without room for text");
    }
    e->line = line;
    return Status::Ok();
  }

  // The text lines of an entry, checked against its window.
  Status Text(const std::vector<std::pair<int, std::string_view>>& lines,
              HelpEntry* e) const {
    // Narrows the range to the lines between the first and last that are not blank; blank lines
    // inside it stay. If all are blank, the range is empty and the entry gets an empty text
    // without an error.
    size_t first = 0, last = lines.size();
    while (first < last && value::AllTrim(lines[first].second).empty()) ++first;
    while (last > first && value::AllTrim(lines[last - 1].second).empty()) --last;
    // Columns 8 to 20 leave 20 - 8 - 1 = 11 characters, and rows 4 to 7 leave 2 lines.
    const int width = e->right - e->left - 1;
    const int height = e->bottom - e->top - 1;
    if (static_cast<int>(last - first) > height) {
      return Error(e->line, "text of " + std::to_string(last - first) +
                                " lines does not fit the window's " +
                                std::to_string(height));
    }
    e->text.clear();
    for (size_t i = first; i < last; ++i) {
      // Converted before it is measured, since the code page has one byte for each character while
      // UTF-8 may use several: "Café" counts as 4, not 5. Only trailing blanks go; leading ones
      // are the text's indentation.
      Result<std::string> bytes = Utf8ToCp437Text(value::TrimRight(lines[i].second));
      if (!bytes.ok()) return Error(lines[i].first, bytes.status().message());
      if (static_cast<int>(bytes->size()) > width) {
        return Error(lines[i].first, "line of " + std::to_string(bytes->size()) +
                                         " characters does not fit the window's " +
                                         std::to_string(width));
      }
      // Written before each line but the first, so the text does not end in a line break.
      if (i > first) e->text += "\r\n";
      e->text += *bytes;
    }
    return Status::Ok();
  }

 private:
  std::string_view name_;
};

}  // namespace

Result<std::vector<HelpEntry>> ParseHelpSource(std::string_view source,
                                               std::string_view name) {
  const Parser parser(name);
  std::vector<HelpEntry> entries;
  std::vector<std::pair<int, std::string_view>> text;
  std::set<std::pair<std::string, std::string>> seen;
  // Closes the entry last pushed, using the lines gathered since its header. It runs at each "@"
  // line and once at the end; before the first entry it does nothing. Clearing `text` keeps these
  // lines out of the next entry.
  auto finish = [&]() -> Status {
    if (entries.empty()) return Status::Ok();
    HelpEntry& e = entries.back();
    VANTOR_RETURN_IF_ERROR(parser.Text(text, &e));
    if (!seen.insert({e.procedure, e.variable}).second) {
      return parser.Error(e.line, "help for " + e.procedure + " " +
                                      (e.variable.empty() ? "-" : e.variable) +
                                      " given twice");
    }
    text.clear();
    return Status::Ok();
  };
  const std::vector<std::string_view> lines = SplitLines(source);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = lines[i];
    // Tested before anything else, so a comment inside a text leaves no blank line in the window,
    // yet still counts in the line numbers. Only a "#" in the first column does this.
    if (!line.empty() && line[0] == '#') continue;
    if (!line.empty() && line[0] == '@') {
      // The previous entry must be finished before the new one is pushed, because finish works on
      // entries.back().
      VANTOR_RETURN_IF_ERROR(finish());
      HelpEntry e;
      VANTOR_RETURN_IF_ERROR(parser.Header(number, line, &e));
      entries.push_back(std::move(e));
      continue;
    }
    if (entries.empty()) {
      if (!value::AllTrim(line).empty()) {
        return parser.Error(number, "text before the first @ line");
      }
      continue;
    }
    text.emplace_back(number, line);
  }
  // No "@" line follows the last entry, so it is checked here.
  VANTOR_RETURN_IF_ERROR(finish());
  return entries;
}

Status WriteHelpTable(const std::string& dir, const std::vector<HelpEntry>& entries) {
  const data::DataDir where{.dir = dir};
  // The table is made afresh from its layout before it is opened, so the loop adds to an empty
  // one.
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kHelp, data::kHelpTable));
  Result<std::unique_ptr<table::Table>> opened =
      table::Table::Open(where.Find(data::kHelpTable), where.open_options());
  if (!opened.ok()) return opened.status();
  table::Table& t = **opened;
  for (const HelpEntry& e : entries) {
    // The Put calls below fill the record added here, so this has to come first for each entry.
    VANTOR_RETURN_IF_ERROR(t.AppendBlank());
    VANTOR_RETURN_IF_ERROR(t.Put("H_MOD", value::Value::Char(e.procedure)));
    VANTOR_RETURN_IF_ERROR(t.Put("H_VAR", value::Value::Char(e.variable)));
    VANTOR_RETURN_IF_ERROR(t.Put("H_MEMO", value::Value::Memo(e.text)));
    const std::pair<const char*, int> corners[] = {
        {"HW_T", e.top}, {"HW_L", e.left}, {"HW_B", e.bottom}, {"HW_R", e.right}};
    for (const auto& [field, n] : corners) {
      VANTOR_RETURN_IF_ERROR(t.Put(field, value::Value::Number(value::Decimal(n))));
    }
  }
  // Reached only when every entry was stored; an earlier error returns without this Commit. The
  // result of Close is passed on too, so a failure there is not lost.
  VANTOR_RETURN_IF_ERROR(t.Commit());
  return t.Close();
}

}  // namespace vantor::data
