// WidgetContext: what the interaction widgets (form, light-bar menu, list
// picker) need from the running program: the screen, the keyboard, the
// current colour setting, the bell and clock, and the program-wide switches
// that change how the widgets behave. The program owns one and hands it to
// every widget it runs; the widgets change nothing in it except `insert`
// (the Ins key inside a form toggles it).
#ifndef VANTOR_PLATFORM_WIDGETS_CONTEXT_H_
#define VANTOR_PLATFORM_WIDGETS_CONTEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/keyboard.h"
#include "platform/value/date.h"

namespace vantor::widgets {

struct WidgetContext {
  // Every reference must outlive the context.
  WidgetContext(term::Grid& grid_in, term::Keyboard& keyboard_in,
                term::ColourSetting& colour_in, term::Backend& backend_in,
                const term::Clock& clock_in)
      : grid(grid_in),
        keyboard(keyboard_in),
        colour(colour_in),
        backend(backend_in),
        clock(clock_in) {}

  term::Grid& grid;
  term::Keyboard& keyboard;
  // The current colour setting; widgets draw in its slots.
  term::ColourSetting& colour;
  // Only its bell is used (and only when `bell` is on).
  term::Backend& backend;
  // Today's date, for reading two-digit years.
  const term::Clock& clock;

  // A full field waits for Enter instead of moving on.
  bool confirm = false;
  // Forms beep when a field fills and when they refuse a key or a value.
  bool bell = false;
  // Typing inserts instead of overwriting; Ins inside a form toggles it.
  bool insert = false;
  // Exact comparison of texts (kept for the program; the widgets do not
  // compare texts).
  bool exact = false;
  // Light-bar menus wrap from the last prompt to the first and back.
  bool menu_wrap = true;
  // Row of light-bar menu messages (negative: no messages), and whether
  // they are centred on it.
  int message_row = 23;
  bool message_centre = false;
  // Dates show and are typed with four-digit years.
  bool century = false;
  // Row 0 is the forms' status line: range and date messages, and the
  // "Ins" mark at column 60 when Ins is pressed in a form.
  bool status_line = true;

  value::Date Today() const { return clock.Today(); }
  // Sounds the bell once when `bell` is on (the widgets' automatic beeps).
  void AutoBeep() const {
    if (bell) backend.Bell();
  }
};

// Attribute of a form field that is not being edited: the unselected pair
// when the colour setting gives one, otherwise the enhanced pair.
uint8_t IdleFieldAttr(const term::ColourSetting& colour);

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_CONTEXT_H_
