// Cursor and whole-screen procedures.
#ifndef VANTOR_UI_SCREEN_H_
#define VANTOR_UI_SCREEN_H_

#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Cursor on / off; CUR_ON follows.
void CURSON(App& app);
void CURSOFF(App& app);

// Writes `text` on `row` centred on the 80 columns (starting at column
// (80 - length) / 2) in the current standard colour, and returns it.
std::string CENTER(App& app, int row, std::string_view text);

// Sounds the bell n times (once when n is below 2) and returns that count.
int BEEP(App& app, int n = 1);

// Fills the whole screen with `character` (default 0xB3) in `colour`
// (default: the current standard colour; an unreadable colour uses it too).
void FUZZSCREEN(App& app);
void FUZZSCREEN(App& app, char character);
void FUZZSCREEN(App& app, char character, std::string_view colour);

// Clears the screen (in the current standard colour); with an attribute
// every cell then gets that attribute byte, with a character too every cell
// also holds that character. CLRSCR does the same without clearing first.
// Both return "".
std::string CLS(App& app);
std::string CLS(App& app, int attribute);
std::string CLS(App& app, int attribute, char character);
std::string CLRSCR(App& app, int attribute, char character);

}  // namespace vantor::ui

#endif  // VANTOR_UI_SCREEN_H_
