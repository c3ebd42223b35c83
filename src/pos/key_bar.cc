/*
 * Paints the bottom row in one colour, then writes the key names over it in a brighter one.
 */
#include "pos/key_bar.h"

#include <string>

#include "platform/term/grid.h"
#include "ui/draw.h"

namespace vantor::pos {

void FunctionKeyBar(core::App& app, std::string_view text) {
  const std::string_view colour = app.CM ? "r/w" : "/W";
  ui::SayIn(app, 24, 0, std::string(term::kCols, ' '), colour);
  ui::SayIn(app, 24, 1, text, colour);
  size_t at = 0;
  while ((at = text.find('F', at)) != std::string_view::npos) {
    size_t end = at + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // An F without digits, as in an ordinary word, keeps the row's colour.
    if (end > at + 1) {
      ui::SayIn(app, 24, static_cast<int>(at) + 1, text.substr(at, end - at), "w+");
    }
    at = end;
  }
}

}  // namespace vantor::pos
