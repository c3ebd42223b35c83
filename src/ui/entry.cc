/*
 * Lays out a centred box from the number and width of the fields, runs a form inside it and takes
 * the box away again. VAR2CHAR turns a variable into text, and ONE_READ uses the length of that
 * text to size the box. The fields carry pointers, so edits land directly in the caller's
 * variables.
 */
#include "ui/entry.h"

#include <algorithm>

#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/screen.h"

namespace vantor::ui {
namespace {

constexpr int kMaxFields = 4;
constexpr int kMaxWidth = 75;

struct TextOf {
  App& app;
  std::string operator()(const std::string* s) const { return *s; }
  std::string operator()(const value::Decimal* d) const {
    // STR fills the field with asterisks when the number is wider than 10, and the full text is
    // used instead.
    const std::string text = value::STR(*d, 10, d->scale());
    return text.find('*') == std::string::npos ? text : d->ToString();
  }
  std::string operator()(const value::Date* d) const {
    return value::DTOC(*d, app.ui().century);
  }
  std::string operator()(const bool* b) const { return *b ? "T" : "F"; }
};

}  // namespace

std::string VAR2CHAR(App& app, const widgets::Variable& var) {
  return std::visit(TextOf{app}, var);
}

std::string ONE_READ(App& app, std::string_view procedure,
                     const std::vector<ReadField>& fields) {
  const int n = std::min<int>(static_cast<int>(fields.size()), kMaxFields);
  if (n < 1) return "";
  const int d = std::min(2 * n + 2, 20);
  int w = 4;
  for (int k = 0; k < n; ++k) {
    const ReadField& f = fields[static_cast<size_t>(k)];
    // The 2 extra columns leave one blank on either side of the text inside the frame.
    w = std::max(w, static_cast<int>(f.prompt.size()) + 2);
    w = std::max(w, static_cast<int>(VAR2CHAR(app, f.var).size()) + 2);
  }
  w = std::min(w, kMaxWidth);
  // Two fields give d = 6, so top is 10 and bottom 16. With w = 12, left is 34 and right 47.
  const int top = (24 - d) / 2 + 1;
  const int bottom = top + d;
  const int left = (79 - w) / 2 + 1;
  const int right = left + w + 1;

  const std::string box = MAKEBOX(app, top, left, bottom, right, app.C_POPCOL);
  {
    // The inner block ends the form's colours before the box is removed.
    ScopedColour form_colour(app, "N/W,W/N");
    widgets::Form form;
    for (int k = 1; k <= n; ++k) {
      const ReadField& f = fields[static_cast<size_t>(k - 1)];
      // With top at 10, the prompts go to rows 12 and 14 and their fields to rows 13 and 15.
      form.Say(top + 2 * k, left + 2, f.prompt);
      form.Add({.row = top + 2 * k + 1,
                .col = left + 2,
                .var = f.var,
                .name = f.name,
                .picture = f.picture,
                .width = f.width,
                .decimals = f.decimals,
                .password = f.password});
    }
    CURSON(app);
    form.Read(app.ui(), procedure);
  }
  UNBOX(app, box);
  CURSOFF(app);
  return "";
}

}  // namespace vantor::ui
