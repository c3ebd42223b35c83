// Text editor speed on a 45,000-character text (a long client history):
// opening it until the first frame is shown, holding Down through the
// whole text, typing into one unbroken 45,000-character paragraph (the
// worst case for rewrapping), and the memo line functions over it.
// Prints the median of several runs per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/editor/editor.h"
#include "platform/editor/memo_lines.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/headless.h"
#include "platform/term/keyboard.h"
#include "platform/widgets/context.h"

namespace vantor::editor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kTextSize = 45000;
constexpr int kRuns = 15;

// Sales history lines, a paragraph every five sales (or none at all).
std::string History(bool paragraphs) {
  std::string text;
  for (int i = 0; text.size() < kTextSize; ++i) {
    text +=
        "01/15/24 SALE# " + std::to_string(1000 + i) + " 2 WIDGETS AT 12.50, PAID CASH.";
    text += paragraphs && i % 5 == 4 ? "\r\n" : " ";
  }
  text.resize(kTextSize);
  return text;
}

// One editor run over a headless screen; `present` notes the time of
// every frame.
struct Screen {
  term::HeadlessBackend backend;
  term::Grid grid;
  std::vector<Clock::time_point> frames;
  term::Keyboard keyboard{backend, backend.clock(), [this] {
                            frames.push_back(Clock::now());
                            backend.Present(grid);
                          }};
  term::ColourSetting colour;
  widgets::WidgetContext ctx{grid, keyboard, colour, backend, backend.clock()};
};

const EditorOptions kWindow{.top = 9, .left = 2, .bottom = 22, .right = 78};

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Time from calling Edit to the first frame shown.
double OpenToFirstFrame(const std::string& text, EditorOptions options) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    Screen s;
    s.backend.AddKey(term::key::kEscape);
    std::string t = text;
    const Clock::time_point start = Clock::now();
    (void)TextEditor(options).Edit(s.ctx, &t, "CLEDIT", "XNOTES");
    runs.push_back(Micros(s.frames.front() - start));
  }
  return Median(runs);
}

// Mean time per key of `count` keys `k`, frame to frame.
double PerKey(const std::string& text, term::Key k, int count, bool insert) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    Screen s;
    s.ctx.insert = insert;
    for (int j = 0; j < count; ++j) s.backend.AddKey(k);
    s.backend.AddKey(term::key::kEscape);
    std::string t = text;
    (void)TextEditor(kWindow).Edit(s.ctx, &t, "CLEDIT", "XNOTES");
    runs.push_back(Micros(s.frames.back() - s.frames.front()) / count);
  }
  return Median(runs);
}

template <typename F>
double Timed(F fn) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    const Clock::time_point start = Clock::now();
    fn();
    runs.push_back(Micros(Clock::now() - start));
  }
  return Median(runs);
}

void Run() {
  const std::string history = History(true);
  const std::string unbroken = History(false);
  const int rows = MemoLineCount(history, 77);
  std::printf("text: %zu characters, %d rows at 77 columns (window 14 x 77)\n",
              history.size(), rows);

  std::printf("open + first frame, cursor at the start:    %9.1f us\n",
              OpenToFirstFrame(history, kWindow));
  EditorOptions at_end = kWindow;
  at_end.start_at_end = true;
  at_end.window_row = 13;
  std::printf("open + first frame, cursor at the end:      %9.1f us\n",
              OpenToFirstFrame(history, at_end));
  std::printf("open + first frame, one 45,000-char line:   %9.1f us\n",
              OpenToFirstFrame(unbroken, kWindow));
  std::printf("Down held through all %d rows:             %9.2f us per key\n", rows,
              PerKey(history, term::key::kDown, rows - 1, true));
  std::printf("typing at the start of one 45,000-char line: %8.2f us per key\n",
              PerKey(unbroken, 'x', 200, true));
  std::printf("MemoLines(text, 76):                         %8.1f us\n",
              Timed([&] { (void)MemoLines(history, 76); }));
  std::printf("MemoLine(text, 76, last):                    %8.1f us\n",
              Timed([&] { (void)MemoLine(history, 76, rows); }));
}

}  // namespace
}  // namespace vantor::editor

int main() {
  vantor::editor::Run();
  return 0;
}
