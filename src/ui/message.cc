/*
 * Draws message boxes, yes/no questions and the wait box over the current screen and puts back
 * what they covered. MAKEBOX returns a string that UNBOX later needs to restore the screen, so the
 * two calls must be paired. Messages and questions do both within one call, around a wait for a
 * key. The wait box outlives its call, so its string is kept in app.wait_box, where empty means
 * that none is up. The MSG_YN and AskYesNoWithHelp forms that ask a question differ in their
 * defaults and all end in AskYesNo.
 */
#include "ui/message.h"

#include <algorithm>

#include "platform/widgets/menu.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/screen.h"

namespace vantor::ui {
namespace {

// A box with a time-out takes one line fewer, see MSG.
constexpr int kMaxLines = 9;
constexpr char kYes[] = " YES ";
constexpr char kNo[] = " NO ";
constexpr int kQuestionTop = 12;

int Len(std::string_view s) { return static_cast<int>(s.size()); }

// The question box once its prompts and position are settled.
bool AskYesNo(App& app, std::string_view question, std::string_view p1,
              std::string_view p2, int top, int left, std::string_view help = "") {
  // The box must hold the wider of the prompt row and the question. " YES " and " NO " need 5 + 4
  // + 6 = 15 columns, a question of 10 characters needs 14, so the width is 15.
  const int prompts = Len(p1) + Len(p2) + 6;
  const int message = Len(question) + 4;
  const int width = std::max(prompts, message);
  const int bottom = top + 3;
  const int right = left + width;
  // prompts - 4 is the two prompts plus the gap of two between them, centred in the width: with
  // left 30 and width 15, c1 = 30 + (15 - 11) / 2 = 32 and c2 = 32 + 5 + 2 = 39.
  const int c1 = left + (width - (prompts - 4)) / 2;
  const int c2 = c1 + Len(p1) + 2;

  const std::string box = MAKEBOX(app, top - 1, left - 1, bottom + 1, right, "N/W");
  SayIn(app, top + 1, left + 1, question, "n/w");
  int choice = 0;
  {
    // The inner scope ends the menu's colours before the box is removed.
    ScopedColour menu_colour(app, "N/W,RG+/B");
    widgets::LightBarMenu menu;
    menu.Add(top + 3, c1, std::string(p1)).Add(top + 3, c2, std::string(p2));
    choice = menu.Run(app.ui(), "MSG_YN", help, 1);
  }
  UNBOX(app, box);
  CURSOFF(app);
  // The second prompt and Escape both count as no.
  return choice == 1;
}

// Integer division rounds down: 10 characters give 30, 11 give 59 / 2 = 29.
int DefaultLeft(std::string_view question) { return (70 - Len(question)) / 2; }

}  // namespace

std::string MSG(App& app, std::optional<int> seconds,
                const std::vector<std::string>& lines) {
  // Surplus lines are dropped without notice.
  const int n =
      std::min<int>(static_cast<int>(lines.size()), seconds ? kMaxLines - 1 : kMaxLines);
  int longest = 0;
  for (int k = 0; k < n; ++k)
    longest = std::max(longest, Len(lines[static_cast<size_t>(k)]));
  // The minimum of 16 leaves room for the 14 characters of "Press a key..." however short the
  // lines are. "Hi" gives w 16, l = 31 - 2 = 29 and a right edge of 29 + 16 + 4 = 49.
  const int w = std::max(longest + 1, 16);
  const int l = (79 - w) / 2 - 2;
  // Without a time-out two more rows are needed, one blank and one for the key prompt.
  const int b = 8 + n + (seconds ? 2 : 4);

  const std::string box = MAKEBOX(app, 8, l, b, l + w + 4, app.C_POPCOL);
  for (int k = 1; k <= n; ++k)
    SayIn(app, 9 + k, l + 3, lines[static_cast<size_t>(k - 1)], "n/w");
  if (!seconds) SayIn(app, b - 1, l + 3, "Press a key...", "n/w");
  CURSOFF(app);
  // A wait of 0 has no time limit, so zero or negative seconds wait for a key. Widening before the
  // multiplication keeps large values from overflowing int.
  const int64_t wait_ms = seconds && *seconds > 0 ? int64_t{*seconds} * 1000 : 0;
  app.keyboard().Inkey(wait_ms);
  UNBOX(app, box);
  CURSON(app);
  return "";
}

bool MSG_YN(App& app, std::string_view question) {
  return AskYesNo(app, question, kYes, kNo, kQuestionTop, DefaultLeft(question));
}

bool AskYesNoWithHelp(App& app, std::string_view question, std::string_view help) {
  return AskYesNo(app, question, kYes, kNo, kQuestionTop, DefaultLeft(question), help);
}

bool AskYesNoWithHelp(App& app, std::string_view question, std::string_view help,
                      std::string_view yes, std::string_view no, int top, int left) {
  return AskYesNo(app, question, yes, no, top, left, help);
}

bool MSG_YN(App& app, std::string_view question, std::string_view yes,
            std::string_view no) {
  return AskYesNo(app, question, yes, no, kQuestionTop, DefaultLeft(question));
}

bool MSG_YN(App& app, std::string_view question, std::string_view yes,
            std::string_view no, int top, int left) {
  return AskYesNo(app, question, yes, no, top, left);
}

bool MSG_YN(App& app, std::string_view question, int top, int left) {
  return AskYesNo(app, question, kYes, kNo, top, left);
}

bool MSG_YN(App& app, std::string_view question, int top, int left, std::string_view yes,
            std::string_view no) {
  return AskYesNo(app, question, yes, no, top, left);
}

std::string MSG_YN(App&) { return ""; }

std::string PLSWAIT(App& app, bool on) {
  return PLSWAIT(app, on, "Please wait...", 10, 20, 12, 60);
}

std::string PLSWAIT(App& app, bool on, std::string_view text) {
  return PLSWAIT(app, on, text, 10, 20, 12, 60);
}

std::string PLSWAIT(App& app, bool on, std::string_view text, int top, int left,
                    int bottom, int right) {
  // This runs for on and off alike, so removing a box and replacing one share the same restore
  // step.
  if (!app.wait_box.empty()) {
    // Only one wait box at a time: a new one first puts back what the old
    // one covered, so removing it later leaves the screen as it was.
    const term::ColourSetting current = app.colour();
    UNBOX(app, app.wait_box);
    app.colour() = current;
    // Cleared so that a second removal finds nothing to put back.
    app.wait_box.clear();
  }
  if (!on) return "";
  // The frame reaches one row below `bottom`: the default box ends on row 13, with its text on row
  // 12.
  app.wait_box = MAKEBOX(app, top, left, bottom + 1, right, app.C_POPCOL);
  SayIn(app, top + 2, left + 2, text, "N/W");
  // The work it announces reads no keys, so the box is shown now.
  app.Present();
  return "";
}

void MSGFREEZE(App& app) {
  MSG(app, "You can freeze the display at columns", "two, three or four.", " ",
      "Please move the highlight to the second,",
      "third, or fourth column to indicate the", "one where you want the display frozen,",
      "then press F6.");
  // MSG leaves the cursor on, so it has to be switched off again here.
  CURSOFF(app);
}

void NotBuiltYet(App& app) { MSG(app, kNotBuiltYet); }

}  // namespace vantor::ui
