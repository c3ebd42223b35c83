// Drawing helpers shared by the toolkit's procedures.
#ifndef VANTOR_UI_DRAW_H_
#define VANTOR_UI_DRAW_H_

#include <cstdint>
#include <string_view>

#include "core/app.h"
#include "platform/term/colour.h"

namespace vantor::ui {

// The standard attribute of `colour` read over the current setting; the
// current standard attribute when the text cannot be read.
uint8_t StandardAttr(core::App& app, std::string_view colour);

// Writes `text` at (row, col) in the standard attribute of `colour`.
void SayIn(core::App& app, int row, int col, std::string_view text,
           std::string_view colour);

// Writes `text` at (row, col) in the current standard colour.
void Say(core::App& app, int row, int col, std::string_view text);

// Makes `colour` current for the lifetime of the object, then puts back the
// setting that was current before.
class ScopedColour {
 public:
  ScopedColour(core::App& app, std::string_view colour);
  ~ScopedColour();
  ScopedColour(const ScopedColour&) = delete;
  ScopedColour& operator=(const ScopedColour&) = delete;

 private:
  core::App& app_;
  term::ColourSetting saved_;
};

}  // namespace vantor::ui

#endif  // VANTOR_UI_DRAW_H_
