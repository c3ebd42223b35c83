// The client's notes and purchase history in the text editor.
#include <string>

#include "platform/editor/editor.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "pos/customers/customers.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

namespace key = term::key;

// The box of rows 8 to 23 with its frame ┌─╖║╝═╘│.
void DrawNotesBox(App& app) {
  const uint8_t attr = app.colour().standard();
  term::Grid& g = app.grid();
  constexpr int top = 8, left = 0, bottom = 23, right = 79;
  g.Fill(top, left, bottom, right, ' ', attr);
  g.Set(top, left, {0xDA, attr});
  g.Set(top, right, {0xB7, attr});
  g.Set(bottom, left, {0xD4, attr});
  g.Set(bottom, right, {0xBC, attr});
  // Both loops run strictly between the corners, so the corner cells set above keep their own
  // characters.
  for (int col = left + 1; col < right; ++col) {
    g.Set(top, col, {0xC4, attr});
    g.Set(bottom, col, {0xCD, attr});
  }
  for (int row = top + 1; row < bottom; ++row) {
    g.Set(row, left, {0xB3, attr});
    g.Set(row, right, {0xBA, attr});
  }
}

void NotesKeyBar(App& app) {
  const std::string colour = app.CM ? "R/W" : "N/W";
  const std::string bar =
      " F1Help  F4Delete Line  F5Reformat  F10Save  ESCAbandon     \x1B \x18 \x19 \x1A"
      "  PgUp PgDn";
  // The text is 78 characters, so two blanks fill the 80-column row. It must not grow past 80,
  // because the unsigned subtraction would wrap round to a huge length.
  ui::SayIn(app, 24, 0, bar + std::string(80 - bar.size(), ' '), colour);
}

}  // namespace

void HISTHELP(App& app) {
  ui::MSG(app, "                         SALES HISTORY AND NOTES", " ",
          "This window can be used to keep notes on a client. It uses standard",
          "editing keys and can hold up to 30KB of data. It also holds the client's",
          "sales history, which is automatically updated each time a purchase is",
          "made. You can call up the client's record and review the contents of",
          "this window at any time.");
}

void CLEDIT(App& app, Pos& pos) {
  // The whole grid is copied before anything is drawn and put back after the edit, so box and key
  // bar vanish however the editor ends.
  const term::Grid saved = app.grid();
  DrawNotesBox(app);
  NotesKeyBar(app);
  term::Keyboard& kb = app.keyboard();
  editor::EditorResult r;
  {
    // The bindings live in this inner block, so they are destroyed before the screen is put back.
    term::ScopedBinding f10(kb, key::kF10, ui::KeyHandler(app, ui::CTRL_W));
    term::ScopedBinding f4(kb, key::kF4, ui::KeyHandler(app, ui::CTRL_Y));
    term::ScopedBinding f5(kb, key::kF5, ui::KeyHandler(app, ui::CTRL_B));
    term::ScopedBinding f1(
        kb, key::kF1, [&app](std::string_view, int, std::string_view) { HISTHELP(app); });
    app.ui().insert = true;
    // The text area lies wholly inside the frame at rows 8 and 23 and columns 0 and 79.
    const editor::TextEditor ed(
        {.top = 9, .left = 2, .bottom = 22, .right = 78, .start_at_end = true});
    r = ed.Edit(app.ui(), &pos.XNOTES, "CLEDIT", "XNOTES");
    app.ui().insert = false;
  }
  // Any other ending leaves the flag as it was, so abandoning this edit does not cancel an earlier
  // save.
  if (r.end == editor::EditorEnd::kSaved) pos.XSAVENOTES = true;
  app.grid() = saved;
  ui::CURSOFF(app);
}

}  // namespace vantor::pos
