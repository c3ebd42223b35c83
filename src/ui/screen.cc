/*
 * Switches the cursor, sounds the bell and fills or clears the whole grid. The CLS forms start
 * with ClearAll, which also moves the cursor to the top left; FUZZSCREEN and CLRSCR only fill
 * cells.
 */
#include "ui/screen.h"

#include "ui/draw.h"

namespace vantor::ui {
namespace {

constexpr uint8_t kFuzzChar = 0xB3;  // │

void ClearAll(App& app) {
  app.grid().Fill(0, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  app.grid().SetCursor(0, 0);
}

}  // namespace

void CURSON(App& app) {
  app.grid().SetCursorVisible(true);
  app.CUR_ON = true;
}

void CURSOFF(App& app) {
  app.grid().SetCursorVisible(false);
  app.CUR_ON = false;
}

std::string CENTER(App& app, int row, std::string_view text) {
  // Integer division puts the odd blank on the right: three characters leave 77, so the text
  // starts at column 38.
  const int col = (term::kCols - static_cast<int>(text.size())) / 2;
  Say(app, row, col, text);
  return std::string(text);
}

int BEEP(App& app, int n) {
  const int times = n < 2 ? 1 : n;
  for (int i = 0; i < times; ++i) app.backend().Bell();
  return times;
}

void FUZZSCREEN(App& app) { FUZZSCREEN(app, static_cast<char>(kFuzzChar)); }

void FUZZSCREEN(App& app, char character) {
  app.grid().Fill(0, 0, term::kRows - 1, term::kCols - 1, static_cast<uint8_t>(character),
                  app.colour().standard());
}

void FUZZSCREEN(App& app, char character, std::string_view colour) {
  // The colour is turned into an attribute for this fill alone; the current colour stays as it
  // was.
  app.grid().Fill(0, 0, term::kRows - 1, term::kCols - 1, static_cast<uint8_t>(character),
                  StandardAttr(app, colour));
}

std::string CLS(App& app) {
  ClearAll(app);
  return "";
}

std::string CLS(App& app, int attribute) {
  ClearAll(app);
  // Only attributes change here, so the blanks written by ClearAll remain.
  app.grid().SetAttr(0, 0, term::kRows - 1, term::kCols - 1,
                     static_cast<uint8_t>(attribute));
  return "";
}

std::string CLS(App& app, int attribute, char character) {
  ClearAll(app);
  // CLRSCR overwrites every cell again, so what lasts from ClearAll is the cursor position.
  return CLRSCR(app, attribute, character);
}

std::string CLRSCR(App& app, int attribute, char character) {
  app.grid().Fill(0, 0, term::kRows - 1, term::kCols - 1, static_cast<uint8_t>(character),
                  static_cast<uint8_t>(attribute));
  return "";
}

}  // namespace vantor::ui
