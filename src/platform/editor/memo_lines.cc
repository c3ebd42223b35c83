#include "platform/editor/memo_lines.h"

#include <algorithm>
#include <functional>

namespace vantor::editor {
namespace {

int ClampWidth(int width) { return std::max(width, 1); }

// Calls `fn` with each wrapped line (as a view of its hard line, blanks left
// at the break included) until it returns false.
void ForEachLine(std::string_view text, int width,
                 const std::function<bool(std::string_view)>& fn) {
  for (std::string_view line : HardLines(text)) {
    const std::vector<int> starts = WrapPoints(line, width);
    for (size_t i = 0; i < starts.size(); ++i) {
      const size_t begin = static_cast<size_t>(starts[i]);
      const size_t end =
          i + 1 < starts.size() ? static_cast<size_t>(starts[i + 1]) : line.size();
      if (!fn(line.substr(begin, end - begin))) return;
    }
  }
}

std::string Fitted(std::string_view line, int width) {
  std::string out(line.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

}  // namespace

std::vector<std::string_view> HardLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t lf = text.find('\n', begin);
    if (lf == std::string_view::npos) {
      lines.push_back(text.substr(begin));
      break;
    }
    size_t end = lf;
    if (end > begin && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(begin, end - begin));
    begin = lf + 1;
  }
  return lines;
}

std::vector<int> WrapPoints(std::string_view line, int width) {
  width = ClampWidth(width);
  std::vector<int> starts{0};
  const size_t last = line.find_last_not_of(' ');
  const int last_char = last == std::string_view::npos ? -1 : static_cast<int>(last);
  int pos = 0;
  // Only what is left past the last non-blank may run over the width: the
  // blanks a line ends with hang past it.
  while (last_char >= pos + width) {
    // The last blank up to `pos + width` (the one just past a full line:
    // the words before it still fit).
    int brk = -1;
    for (int i = pos + width; i > pos; --i) {
      if (line[static_cast<size_t>(i)] == ' ') {
        brk = i;
        break;
      }
    }
    if (brk < 0) {
      pos += width;  // one word longer than the line: cut it
    } else {
      pos = brk;
      while (line[static_cast<size_t>(pos)] == ' ') ++pos;  // stops at last_char at most
    }
    starts.push_back(pos);
  }
  return starts;
}

int MemoLineCount(std::string_view text, int width) {
  int count = 0;
  ForEachLine(text, width, [&count](std::string_view) {
    ++count;
    return true;
  });
  return count;
}

std::string MemoLine(std::string_view text, int width, int k) {
  width = ClampWidth(width);
  std::string found(static_cast<size_t>(width), ' ');
  if (k < 1) return found;
  int at = 0;
  ForEachLine(text, width, [&](std::string_view line) {
    if (++at < k) return true;
    found = Fitted(line, width);
    return false;
  });
  return found;
}

std::vector<std::string> MemoLines(std::string_view text, int width) {
  width = ClampWidth(width);
  std::vector<std::string> lines;
  ForEachLine(text, width, [&](std::string_view line) {
    lines.push_back(Fitted(line, width));
    return true;
  });
  return lines;
}

}  // namespace vantor::editor
