/*
 * Draws a list of fields and runs the key loop that edits their variables in place. Runner loads
 * the current variable into a FieldEditor, then repeatedly draws the field, reads a key and gives
 * it to a bound handler, a form action or the editor. Typed text reaches the variable only in
 * Leave or just before a handler runs; until then the buffer alone holds it. A copy of the value
 * at entry serves Escape and the change test, and a copy of the loaded buffer tells whether
 * anything was typed.
 */
#include "platform/widgets/form.h"

#include <optional>
#include <utility>

#include "platform/value/text.h"
#include "platform/widgets/field_editor.h"
#include "platform/widgets/picture.h"

namespace vantor::widgets {
namespace {

// A copy of a variable's value (to put back on Escape, to compare).
using Held = std::variant<std::string, value::Decimal, value::Date, bool>;

// Joins several lambdas into one callable, so that std::visit picks the arm by the variable's
// pointer type. A type without a matching arm fails to compile.
template <class... Fs>
struct Overload : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

constexpr int kStatusRow = 0;
constexpr int kInsCol = 60;

// A field with its picture and mask worked out.
struct Prepared {
  // Points into the form's own vector, so no field may be added while a Runner is alive: growing
  // the vector could move the elements.
  const Field* field;
  Picture pic;
  Mask mask;
};

// REQUIRES: f.var is not null. A text mask takes the length the string has now and is not rebuilt
// during the Runner's life.
Prepared Prepare(const Field& f, bool century) {
  Picture pic = Picture::Parse(f.picture);
  Mask mask = std::visit(
      Overload{
          [&](std::string* s) { return Mask::ForText(pic, static_cast<int>(s->size())); },
          [&](value::Decimal*) { return Mask::ForNumber(pic, f.width, f.decimals); },
          [&](value::Date*) { return Mask::ForDate(century); },
          [&](bool*) { return Mask::ForLogical(pic); },
      },
      f.var);
  return {&f, std::move(pic), std::move(mask)};
}

Held Get(const Field& f) {
  return std::visit([](auto* v) -> Held { return *v; }, f.var);
}

// REQUIRES: h holds the type f.var points to, else std::get throws. Values from Get or FromBuffer
// for the same field always match.
void Set(const Field& f, const Held& h) {
  std::visit(Overload{
                 [&](std::string* v) { *v = std::get<std::string>(h); },
                 [&](value::Decimal* v) { *v = std::get<value::Decimal>(h); },
                 [&](value::Date* v) { *v = std::get<value::Date>(h); },
                 [&](bool* v) { *v = std::get<bool>(h); },
             },
             f.var);
}

// The variable as the edit buffer shows it.
std::string ToBuffer(const Prepared& p, bool century) {
  return std::visit(
      Overload{
          [&](std::string* v) { return TextToBuffer(*v, p.mask, p.pic.drop_literals); },
          [&](value::Decimal* v) { return NumberToBuffer(*v, p.mask, p.pic.blank_zero); },
          [&](value::Date* v) { return value::DTOC(*v, century); },
          [&](bool* v) { return LogicalToBuffer(*v, p.mask); },
      },
      p.field->var);
}

// The value an edit buffer holds; nullopt for a date that is no real day.
std::optional<Held> FromBuffer(const Prepared& p, const std::string& buffer,
                               const value::Date& today) {
  // The arms spell out their return type because std::visit needs one common type, and the date
  // arm must also be able to return nullopt.
  return std::visit(
      Overload{
          [&](std::string*) -> std::optional<Held> {
            return BufferToText(buffer, p.mask, p.pic.drop_literals);
          },
          [&](value::Decimal*) -> std::optional<Held> {
            return BufferToNumber(buffer, p.mask);
          },
          [&](value::Date*) -> std::optional<Held> {
            std::optional<value::Date> d = value::CTOD(buffer, today);
            if (!d) return std::nullopt;
            return *d;
          },
          [&](bool*) -> std::optional<Held> { return BufferToLogical(buffer); },
      },
      p.field->var);
}

// One "*" for each character up to the last non-blank one.
std::string Masked(const std::string& text) {
  // Blanks inside the text are starred too, so "AB C  " gives "****  ". The length stays the same,
  // and an all-blank text stays blank.
  const size_t end = text.find_last_not_of(' ');
  std::string out(text.size(), ' ');
  if (end != std::string::npos) out.replace(0, end + 1, end + 1, '*');
  return out;
}

// Both bounds get the field's decimals: 0.01 and 9999 with two decimals read "Range: 0.01 -
// 9999.00".
std::string RangeText(const Range& r, const Mask& mask) {
  const int d = mask.decimals();
  return "Range: " + r.low.ToFixed(d) + " - " + r.high.ToFixed(d);
}

// Edits one form from first key to last. Enter sets current_, editor_, entry_value_ and
// loaded_buffer_ together; Leave, HandlerKey and DrawField with `active` rely on them and must not
// run before it.
class Runner {
 public:
  Runner(WidgetContext& ctx, const std::vector<Field>& fields, std::string_view procedure)
      : ctx_(ctx), procedure_(procedure) {
    for (const Field& f : fields) prepared_.push_back(Prepare(f, ctx.century));
  }

  FormResult Run();
  void DrawField(int i, bool active);

 private:
  const Field& field() const { return *prepared_[static_cast<size_t>(current_)].field; }
  int Eligible(int from, int step) const;
  void Enter(int i);
  bool Leave(bool* changed);
  void Refused(std::string buffer);
  bool HandlerKey(term::Key k);
  void ShowStatus(const std::string& text);
  void ClearStatus();
  void ToggleInsert();
  term::Key NextKey();
  FormResult End(term::Key k) { return {k, updated_, current_}; }

  WidgetContext& ctx_;
  std::string_view procedure_;
  std::vector<Prepared> prepared_;
  std::optional<FieldEditor> editor_;
  int current_ = -1;
  Held entry_value_;           // the variable when the cursor entered
  std::string loaded_buffer_;  // the buffer as last loaded from it
  bool updated_ = false;
  std::optional<std::string> status_saved_;  // row 0 under a message
};

// An active field is drawn from the edit buffer, an idle one from its variable, so idle drawing
// works before any Enter.
void Runner::DrawField(int i, bool active) {
  const Prepared& p = prepared_[static_cast<size_t>(i)];
  std::string text;
  if (active) {
    text = editor_->buffer();
  } else if (auto* d = std::get_if<value::Decimal*>(&p.field->var)) {
    text = NumberToDisplay(**d, p.mask, p.pic.blank_zero);
  } else {
    text = ToBuffer(p, ctx_.century);
  }
  if (p.field->password) text = Masked(text);
  const uint8_t attr = active ? ctx_.colour.enhanced() : IdleFieldAttr(ctx_.colour);
  ctx_.grid.Write(p.field->row, p.field->col, text, attr);
}

// Returns the first field at or after `from`, going by `step`, that `when` lets in, or -1. A
// `from` outside the list is allowed and also gives -1, so callers can pass current_ + step
// unchecked.
int Runner::Eligible(int from, int step) const {
  for (int i = from; i >= 0 && i < static_cast<int>(prepared_.size()); i += step) {
    const Field& f = *prepared_[static_cast<size_t>(i)].field;
    if (!f.when || f.when()) return i;
  }
  return -1;
}

void Runner::Enter(int i) {
  current_ = i;
  const Prepared& p = prepared_[static_cast<size_t>(i)];
  entry_value_ = Get(*p.field);
  loaded_buffer_ = ToBuffer(p, ctx_.century);
  editor_.emplace(p.mask, p.pic.clear_first);
  editor_->Load(loaded_buffer_);
}

// Checks and stores the edited field; false keeps the cursor in it.
bool Runner::Leave(bool* changed) {
  const Prepared& p = prepared_[static_cast<size_t>(current_)];
  // An untouched buffer is not read back, so a value the field cannot show
  // exactly (a long text, a date of another century) stays as it was.
  std::optional<Held> value = Get(field());
  if (editor_->buffer() != loaded_buffer_) {
    value = FromBuffer(p, editor_->buffer(), ctx_.Today());
    if (!value) {
      ShowStatus("Invalid Date");
      Refused(editor_->buffer());
      return false;
    }
  }
  *changed = *value != entry_value_;
  // Null unless the field is a number, which is how a range on another type gets ignored. An
  // unchanged number passes even when outside: 7 in a field limited to 1 to 3 can be left with
  // Enter.
  const auto* n = std::get_if<value::Decimal>(&*value);
  if (*changed && field().range && n) {
    if (*n < field().range->low || *n > field().range->high) {
      ShowStatus(RangeText(*field().range, p.mask));
      Refused(editor_->buffer());
      return false;
    }
  }
  Set(field(), *value);
  // The callback looks at the variable itself, so the store has to come first. After a false the
  // variable keeps what was stored or what the callback put there; reloading shows it, and Escape
  // can still bring back the entry value.
  if (field().valid && !field().valid()) {
    loaded_buffer_ = ToBuffer(p, ctx_.century);
    editor_->Load(loaded_buffer_);
    return false;
  }
  return true;
}

// A refused value stays in the field to be corrected, the cursor back on
// its first position (so a number or date can simply be typed again).
void Runner::Refused(std::string buffer) {
  ctx_.AutoBeep();
  // loaded_buffer_ is left alone, so the refused text still counts as typed and is checked again
  // on the next try. Were it updated, a second Enter on "24.13.45" would pass as untouched.
  editor_->Load(std::move(buffer));
}

// Runs the key's handler; false when it did not run (it is running
// already), so the key acts as its own.
bool Runner::HandlerKey(term::Key k) {
  const Prepared& p = prepared_[static_cast<size_t>(current_)];
  // The handler sees what has been typed so far in its variable.
  if (editor_->buffer() != loaded_buffer_) {
    // An impossible date is not stored; the handler then sees the variable's earlier value while
    // the typing stays in the buffer.
    if (std::optional<Held> v = FromBuffer(p, editor_->buffer(), ctx_.Today()))
      Set(field(), *v);
  }
  // Taken after the typing is stored, so the comparison below finds only what the handler changed.
  const Held before = Get(field());
  const bool ran = ctx_.keyboard.RunBinding(k, procedure_, 0, field().name);
  if (!ran) return false;
  if (Get(field()) != before) {
    loaded_buffer_ = ToBuffer(p, ctx_.century);
    editor_->Replace(loaded_buffer_);
  }
  // The current field is skipped because NextKey redraws it from the buffer before the next key.
  for (int i = 0; i < static_cast<int>(prepared_.size()); ++i) {
    if (i != current_) DrawField(i, false);
  }
  return true;
}

// The message takes row 0 alone; the row comes back at the next key.
void Runner::ShowStatus(const std::string& text) {
  if (!ctx_.status_line) return;
  // Puts back any earlier message's row first, so that what gets saved is the screen's own content
  // and not a message.
  ClearStatus();
  status_saved_ = ctx_.grid.Save(kStatusRow, 0, kStatusRow, term::kCols - 1);
  ctx_.grid.Fill(kStatusRow, 0, kStatusRow, term::kCols - 1, ' ', ctx_.colour.standard());
  ctx_.grid.Write(kStatusRow, 0, text, ctx_.colour.standard());
}

void Runner::ClearStatus() {
  if (!status_saved_) return;
  ctx_.grid.Restore(kStatusRow, 0, kStatusRow, term::kCols - 1, *status_saved_);
  status_saved_.reset();
}

void Runner::ToggleInsert() {
  ctx_.insert = !ctx_.insert;
  if (ctx_.status_line) {
    ctx_.grid.Write(kStatusRow, kInsCol, ctx_.insert ? "Ins" : "   ",
                    ctx_.colour.standard());
  }
}

// The message is cleared after the key arrives and before it is acted on, so it stays up for one
// wait, and an "Ins" written by that key is not wiped by the restored row.
term::Key Runner::NextKey() {
  DrawField(current_, true);
  const Field& f = field();
  ctx_.grid.SetCursor(f.row, f.col + editor_->cursor());
  const term::Key k = ctx_.keyboard.Inkey(0);
  ClearStatus();
  return k;
}

FormResult Runner::Run() {
  const int first = Eligible(0, 1);
  if (first < 0) return {term::key::kNone, false, -1};
  Enter(first);
  for (;;) {
    const term::Key k = NextKey();
    if (k == term::key::kEof || k == term::key::kNone) {
      // Running out of input drops the current edit as Escape does, and either key value is
      // reported as kEof.
      Set(field(), entry_value_);
      return End(term::key::kEof);
    }
    // Handlers come before the switch, so a bound Escape or Enter loses its own action unless the
    // handler could not run.
    if (ctx_.keyboard.Binding(k) && HandlerKey(k)) continue;
    bool changed = false;
    switch (k) {
      case term::key::kEscape:
        Set(field(), entry_value_);
        return End(k);
      case term::key::kPgDn:
      case term::key::kCtrlW:
        if (!Leave(&changed)) break;
        updated_ |= changed;
        return End(k);
      case term::key::kUp:
      case term::key::kDown: {
        const int step = k == term::key::kUp ? -1 : 1;
        // Looks for a target before leaving, so Up on the first field neither stores nor checks
        // anything.
        if (Eligible(current_ + step, step) < 0 || !Leave(&changed)) break;
        // The field just stored may decide which fields come next.
        const int next = Eligible(current_ + step, step);
        // The store closed off every target, so the cursor stays. `changed` can be dropped here:
        // entry_value_ is untouched, and the next Leave works it out again.
        if (next < 0) break;
        updated_ |= changed;
        DrawField(current_, false);
        Enter(next);
        break;
      }
      case term::key::kIns:
        ToggleInsert();
        break;
      default: {
        bool forward = k == term::key::kEnter;
        if (!forward) {
          const FieldEditor::Outcome out = editor_->Key(k, ctx_.insert);
          if (out == FieldEditor::Outcome::kRefused) ctx_.AutoBeep();
          if (out == FieldEditor::Outcome::kFilled) {
            ctx_.AutoBeep();
            // Without confirm mode a filled field goes on as if Enter was pressed, but k stays the
            // typed character. Filling the last field with 'i' therefore ends the form with key
            // 'i'.
            forward = !ctx_.confirm;
          }
        }
        if (!forward || !Leave(&changed)) break;
        updated_ |= changed;
        DrawField(current_, false);
        const int next = Eligible(current_ + 1, 1);
        if (next < 0) return End(k);
        Enter(next);
        break;
      }
    }
  }
}

}  // namespace

Form& Form::Say(int row, int col, std::string text) {
  labels_.push_back({row, col, std::move(text)});
  return *this;
}

Form& Form::Add(Field field) {
  fields_.push_back(std::move(field));
  return *this;
}

void Form::Paint(WidgetContext& ctx) const {
  for (const Label& l : labels_)
    ctx.grid.Write(l.row, l.col, l.text, ctx.colour.standard());
  // The procedure name can be empty because only handlers receive it and painting runs none.
  Runner runner(ctx, fields_, "");
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) runner.DrawField(i, false);
}

FormResult Form::Read(WidgetContext& ctx, std::string_view procedure) {
  Paint(ctx);
  const bool cursor_was_visible = ctx.grid.cursor_visible();
  ctx.grid.SetCursorVisible(true);
  Runner runner(ctx, fields_, procedure);
  FormResult result = runner.Run();
  // The last field was still drawn as active, and after Escape it may show dropped typing;
  // painting again shows all fields idle with their final values.
  Paint(ctx);
  ctx.grid.SetCursorVisible(cursor_was_visible);
  return result;
}

}  // namespace vantor::widgets
