/*
 * Writes text to the application's grid in attributes taken from colour strings, or swaps the
 * current setting for a while.
 */
#include "ui/draw.h"

namespace vantor::ui {

// Parsing works on a separate result, so the current setting stays as it was.
uint8_t StandardAttr(core::App& app, std::string_view colour) {
  Result<term::ColourSetting> parsed = term::ColourSetting::Parse(colour, app.colour());
  return parsed.ok() ? parsed->standard() : app.colour().standard();
}

void SayIn(core::App& app, int row, int col, std::string_view text,
           std::string_view colour) {
  app.grid().Write(row, col, text, StandardAttr(app, colour));
}

void Say(core::App& app, int row, int col, std::string_view text) {
  app.grid().Write(row, col, text, app.colour().standard());
}

ScopedColour::ScopedColour(core::App& app, std::string_view colour)
    : app_(app), saved_(app.colour()) {
  (void)app_.SetColour(colour);  // an unreadable scheme keeps the current one
}

// Nested objects must end in reverse order of creation, or an outer setting is put back too early.
ScopedColour::~ScopedColour() { app_.colour() = saved_; }

}  // namespace vantor::ui
