// Message boxes, the yes/no box and the program's single wait box.
#ifndef VANTOR_UI_MESSAGE_H_
#define VANTOR_UI_MESSAGE_H_

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Shows up to nine lines (eight with a time-out) in a box in the middle of
// the screen and waits: without a time-out "Press a key..." is shown and any
// key closes the box; with one, the box closes after `seconds` or at a key
// (0 seconds: at a key only). A line of one blank is an empty line. The
// cursor is off while the box shows and on afterwards. Returns "".
std::string MSG(App& app, std::optional<int> seconds,
                const std::vector<std::string>& lines);

// Lines built at run time, without a time-out.
inline std::string MSG(App& app, const std::vector<std::string>& lines) {
  return MSG(app, std::nullopt, lines);
}

// MSG(app, "line 1", "line 2") and MSG(app, 5, "line 1") as written in the
// screens.
template <typename... T>
requires(sizeof...(T) > 0 && (std::convertible_to<const T&, std::string_view> &&
                              ...)) std::string MSG(App& app, const T&... lines) {
  return MSG(app, std::nullopt,
             std::vector<std::string>{std::string(std::string_view(lines))...});
}
template <typename... T>
requires(sizeof...(T) > 0 &&
         (std::convertible_to<const T&, std::string_view> && ...)) std::string
    MSG(App& app, int seconds, const T&... lines) {
  return MSG(app, seconds,
             std::vector<std::string>{std::string(std::string_view(lines))...});
}

// Asks a yes/no question: true when the first prompt is chosen, false for
// the second or Escape. The prompts are " YES " and " NO " unless given; the
// box's top row is 12 and its left column 35 - length(question) / 2 unless
// given. Afterwards the box is gone, the cursor is off and the caller's
// colour setting is current again.
bool MSG_YN(App& app, std::string_view question);
bool MSG_YN(App& app, std::string_view question, std::string_view yes,
            std::string_view no);
bool MSG_YN(App& app, std::string_view question, std::string_view yes,
            std::string_view no, int top, int left);
bool MSG_YN(App& app, std::string_view question, int top, int left);
bool MSG_YN(App& app, std::string_view question, int top, int left, std::string_view yes,
            std::string_view no);
// MSG_YN(app, question) whose F1 shows the help record of MSG_YN and the
// variable `help` ("@ MSG_YN YRBACKUP") instead of the one all questions
// share.
bool AskYesNoWithHelp(App& app, std::string_view question, std::string_view help);
// The same with prompts `yes` and `no` and the box's top row and left
// column given.
bool AskYesNoWithHelp(App& app, std::string_view question, std::string_view help,
                      std::string_view yes, std::string_view no, int top, int left);
// Without a question nothing is asked: returns "" at once.
std::string MSG_YN(App& app);

// Shows (on true) or removes (on false) the wait box. The text defaults to
// "Please wait..."; the box goes from (10, 20) to (12, 60) unless all four
// positions are given. Showing a box while one is up replaces it. The
// caller's colour setting stays current. A box shown is put on the
// terminal at once. Returns "".
std::string PLSWAIT(App& app, bool on);
std::string PLSWAIT(App& app, bool on, std::string_view text);
std::string PLSWAIT(App& app, bool on, std::string_view text, int top, int left,
                    int bottom, int right);

// The F6 help of the table browsers: how to freeze columns. Cursor off
// afterwards.
void MSGFREEZE(App& app);

// The lines of the message of a function not built yet.
inline const std::vector<std::string> kNotBuiltYet = {
    "This Function Is Not Built Yet.", " ", "It Comes With A Later Version Of VANTOR+."};
// Shows that message and waits for a key.
void NotBuiltYet(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_MESSAGE_H_
