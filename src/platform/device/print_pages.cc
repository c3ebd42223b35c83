#include "platform/device/print_pages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/cp437.h"

namespace vantor::device {
namespace {

constexpr char kEsc = '\x1B';
constexpr double kTextWidth = 8 * kDotsPerInch;  // 80 columns at ten to the inch
constexpr double kMarginY = kDotsPerInch / 2;
constexpr double kLineHeight = kDotsPerInch / 6;
constexpr double kPica = kDotsPerInch / 10;
constexpr double kCompressed = kTextWidth / 132;
constexpr double kElite = kDotsPerInch / 12;
constexpr double kDecipoint = kDotsPerInch / 720;
// A bar code needs blank paper of ten narrow bars on either side.
constexpr double kQuietZoneBars = 10;
// Bars closer than a quiet zone belong to one symbol; a symbol has at least
// one character's five bars.
constexpr size_t kSymbolBars = 5;

// One parameter of a PCL command: ESC & a 12 R is ('&', 'a', 'R', "12").
struct PclParameter {
  char family = 0;  // the character after ESC
  char group = 0;   // 0 when there is none (ESC ( 8 U)
  char name = 0;    // upper case
  double value = 0;
  bool relative = false;  // the value had a sign
};

class Layout {
 public:
  explicit Layout(const PageSetup& setup) : setup_(setup) {
    out_.paper = SizeOf(setup.paper);
    left_ = (out_.paper.width - kTextWidth) / 2;
    lines_ = static_cast<int>((out_.paper.height - 2 * kMarginY) / kLineHeight);
    Reset();
    if (setup.start_compressed) hmi_ = kCompressed;
  }

  PrintedPages Run(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      if (Matches(bytes, i, setup_.compressed)) {
        hmi_ = kCompressed;
        i += setup_.compressed.size();
      } else if (Matches(bytes, i, setup_.reset)) {
        hmi_ = kPica;
        i += setup_.reset.size();
      } else if (bytes[i] == kEsc) {
        i = Escape(bytes, i + 1);
      } else {
        Byte(static_cast<uint8_t>(bytes[i++]));
      }
    }
    if (!page_.empty() || out_.pages.empty()) EndPage();
    return std::move(out_);
  }

  // Whether plain text (no PCL placing anywhere) ran past the right margin
  // at ten to the inch.
  bool WrappedPlainText() const { return wrapped_at_pica_ && !placed_; }

 private:
  static bool Matches(std::string_view bytes, size_t at, std::string_view what) {
    return !what.empty() && bytes.substr(at, what.size()) == what;
  }

  double FirstBaseline() const { return kMarginY + 0.75 * kLineHeight; }

  void Reset() {
    hmi_ = kPica;
    x_ = left_;
    y_ = FirstBaseline();
  }

  void Byte(uint8_t b) {
    switch (b) {
      case '\r':
        x_ = left_;
        return;
      case '\n':
        LineFeed();
        return;
      case '\f':
        EndPage();
        return;
      default:
        break;
    }
    if (b < 0x20 || b == 0x7F) return;
    if (x_ + hmi_ > left_ + kTextWidth + 0.5) {
      if (hmi_ == kPica) wrapped_at_pica_ = true;
      x_ = left_;
      LineFeed();
    }
    Character(Cp437ToUnicode(b));
    x_ += hmi_;
  }

  // A character at the pen: it goes on the run it follows; a blank starts
  // no run.
  void Character(char32_t c) {
    if (!page_.text.empty()) {
      TextRun& run = page_.text.back();
      if (run.y == y_ && run.advance == hmi_ &&
          std::abs(run.x + run.advance * static_cast<double>(run.text.size()) - x_) <
              0.01) {
        run.text += c;
        return;
      }
    }
    if (c != U' ') page_.text.push_back({x_, y_, hmi_, std::u32string(1, c)});
  }

  void LineFeed() {
    y_ += kLineHeight;
    if (y_ > FirstBaseline() + (lines_ - 1) * kLineHeight + 0.5) {
      EndPage();
    }
  }

  void EndPage() {
    for (TextRun& run : page_.text) {
      run.text.erase(run.text.find_last_not_of(U' ') + 1);
    }
    CheckBarCodes();
    out_.pages.push_back(std::move(page_));
    page_ = Page{};
    x_ = left_;
    y_ = FirstBaseline();
  }

  // ESC at bytes[at - 1]; returns where the bytes after the sequence start.
  size_t Escape(std::string_view bytes, size_t at) {
    if (at >= bytes.size()) return at;
    const char family = bytes[at];
    if (family >= 0x21 && family <= 0x2F) return Parameterized(bytes, at + 1, family);
    if (family >= 0x30 && family <= 0x7E) {
      if (family == 'E') PrinterReset();
      return at + 1;
    }
    return at;  // a lone ESC: dropped, the byte after it read as usual
  }

  // ESC family [group] (value parameter)* value Terminator.
  size_t Parameterized(std::string_view bytes, size_t at, char family) {
    PclParameter p;
    p.family = family;
    if (at < bytes.size() && bytes[at] >= 0x60 && bytes[at] <= 0x7E)
      p.group = bytes[at++];
    for (;;) {
      while (at < bytes.size() && bytes[at] == ' ') ++at;
      std::string number;
      p.relative = false;
      if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-')) {
        p.relative = true;
        number += bytes[at++];
      }
      while (at < bytes.size() && bytes[at] == ' ') ++at;
      while (at < bytes.size() &&
             ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == '.')) {
        number += bytes[at++];
      }
      if (at >= bytes.size()) return at;
      const char name = bytes[at];
      const bool more = name >= 0x60 && name <= 0x7E;
      if (!more && !(name >= 0x40 && name <= 0x5E)) return at;  // not PCL: dropped
      ++at;
      p.name = more ? static_cast<char>(name - 0x20) : name;
      p.value = Number(number);
      Apply(p);
      if (!more) return at;
    }
  }

  // The value field as a number, whatever the locale ("+" read as no sign).
  static double Number(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
  }

  static double Moved(double from, double origin, double by, const PclParameter& p) {
    return p.relative ? from + by : origin + by;
  }

  void Apply(const PclParameter& p) {
    placed_ = true;
    const auto is = [&](char family, char group, char name) {
      return p.family == family && p.group == group && p.name == name;
    };
    if (is('&', 'a', 'R')) {
      y_ = Moved(y_, FirstBaseline(), p.value * kLineHeight, p);
    } else if (is('&', 'a', 'C')) {
      x_ = Moved(x_, left_, p.value * hmi_, p);
    } else if (is('&', 'a', 'H')) {
      x_ = Moved(x_, left_, p.value * kDecipoint, p);
    } else if (is('&', 'a', 'V')) {
      y_ = Moved(y_, kMarginY, p.value * kDecipoint, p);
    } else if (is('*', 'p', 'X')) {
      x_ = Moved(x_, left_, p.value, p);
    } else if (is('*', 'p', 'Y')) {
      y_ = Moved(y_, kMarginY, p.value, p);
    } else if (is('*', 'c', 'A')) {
      box_width_ = p.value;
    } else if (is('*', 'c', 'B')) {
      box_height_ = p.value;
    } else if (is('*', 'c', 'H')) {
      box_width_ = p.value * kDecipoint;
    } else if (is('*', 'c', 'V')) {
      box_height_ = p.value * kDecipoint;
    } else if (is('*', 'c', 'P')) {
      FillBox(static_cast<int>(p.value));
    } else if (is('&', 'k', 'S')) {
      const int mode = static_cast<int>(p.value);
      hmi_ = mode == 2 ? kCompressed : mode == 4 ? kElite : kPica;
    } else if (is('&', 'k', 'H') && p.value > 0) {
      hmi_ = p.value * kDotsPerInch / 120;
    }
  }

  void FillBox(int pattern) {
    if (box_width_ <= 0 || box_height_ <= 0) return;
    Box::Fill fill = pattern == 0   ? Box::Fill::kBlack
                     : pattern == 1 ? Box::Fill::kWhite
                                    : Box::Fill::kGrey;
    page_.boxes.push_back({x_, y_, box_width_, box_height_, fill});
  }

  void PrinterReset() {
    if (!page_.empty()) EndPage();
    Reset();
  }

  // Finds the bar codes of the page (black bars on one line closer than a
  // quiet zone to each other) and notes those whose quiet zones leave the
  // paper.
  void CheckBarCodes() {
    const std::vector<Box>& boxes = page_.boxes;
    size_t first = 0;
    while (first < boxes.size()) {
      size_t end = first + 1;
      double narrow = boxes[first].width;
      while (end < boxes.size() && InSymbol(boxes[end - 1], boxes[end], narrow)) {
        narrow = std::min(narrow, boxes[end].width);
        ++end;
      }
      if (boxes[first].fill == Box::Fill::kBlack && end - first >= kSymbolBars) {
        CheckSymbol(boxes[first], boxes[end - 1], narrow);
      }
      first = end;
    }
  }

  static bool InSymbol(const Box& prev, const Box& next, double narrow) {
    const double gap = next.x - (prev.x + prev.width);
    return next.fill == Box::Fill::kBlack && prev.fill == Box::Fill::kBlack &&
           next.y == prev.y && next.height == prev.height && gap >= -0.5 &&
           gap < kQuietZoneBars * std::min(narrow, next.width);
  }

  void CheckSymbol(const Box& first, const Box& last, double narrow) {
    const double quiet = kQuietZoneBars * narrow;
    const bool fits = first.x - quiet >= 0 &&
                      last.x + last.width + quiet <= out_.paper.width + 0.5 &&
                      first.y >= 0 && first.y + first.height <= out_.paper.height + 0.5;
    if (fits) return;
    char where[96];
    std::snprintf(where, sizeof where, "a bar code %.2f in from the left, %.2f in down",
                  first.x / kDotsPerInch, first.y / kDotsPerInch);
    out_.notes.push_back("page " + std::to_string(out_.pages.size() + 1) + ": " + where +
                         " runs off the paper with its quiet zones; it may not scan");
  }

  const PageSetup& setup_;
  PrintedPages out_;
  Page page_;
  double left_ = 0;
  int lines_ = 0;
  double x_ = 0, y_ = 0;
  double hmi_ = kPica;
  double box_width_ = 0, box_height_ = 0;
  bool wrapped_at_pica_ = false, placed_ = false;
};

}  // namespace

PaperSize SizeOf(Paper paper) {
  if (paper == Paper::kA4) return {210 / 25.4 * kDotsPerInch, 297 / 25.4 * kDotsPerInch};
  return {8.5 * kDotsPerInch, 11 * kDotsPerInch};
}

PrintedPages LayOutPages(std::string_view bytes, const PageSetup& setup) {
  Layout layout(setup);
  PrintedPages pages = layout.Run(bytes);
  // A report wider than 80 columns sent without a compressed-print string
  // (none is set up, and a PDF port has no switch to set by hand) is set
  // 132 wide, as on a printer switched to compressed print, rather than
  // with every line broken in two.
  if (setup.start_compressed || !layout.WrappedPlainText()) return pages;
  PageSetup wide = setup;
  wide.start_compressed = true;
  return Layout(wide).Run(bytes);
}

size_t WidestLine(std::string_view bytes) {
  size_t widest = 0, run = 0;
  for (char c : bytes) {
    run = (c == '\r' || c == '\n' || c == '\f') ? 0 : run + 1;
    widest = std::max(widest, run);
  }
  return widest;
}

}  // namespace vantor::device
