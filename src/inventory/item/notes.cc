// Editing an item's notes in the notes panel of the item screen.
#include <string>
#include <vector>

#include "inventory/item/item.h"
#include "inventory/item/screen.h"
#include "platform/editor/editor.h"
#include "platform/value/value.h"
#include "platform/widgets/error_box.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/text_editing.h"

namespace vantor::inventory {
namespace {

// Below this access level notes can be read and edited but not kept.
constexpr int kStoreLevel = 2;

Status StoreNotes(App& app, const std::string& notes) {
  workarea::Area& area = app.areas().Current();
  Status s = area.Put("NOTES", value::Value::Memo(notes));
  return s.ok() ? area.Commit() : s;
}

editor::EditorResult EditNotes(App& app, std::string* notes) {
  return ui::EditText(app, {.top = 17, .left = 2, .bottom = 22, .right = 78}, notes,
                      "TEXTEDIT", "NOTES");
}

// Notes whose memo cannot be read are not shown as empty: the user is told
// before the editor starts with an empty text.
void WarnUnreadable(App& app, const Status& why) {
  std::vector<std::string> lines = {"The Notes Of " + CurrentItemName(app),
                                    "Cannot Be Read:"};
  for (std::string& l : widgets::WrapWords(why.message(), 60, 3))
    lines.push_back(std::move(l));
  lines.push_back(" ");
  lines.push_back("Saving Will Replace Them With What You Type.");
  ui::MSG(app, lines);
}

bool ConfirmReplace(App& app) {
  return ui::MSG_YN(app, "Replace The Unreadable Notes Of This Item ?");
}

}  // namespace

void TEXTEDIT(App& app) {
  workarea::Area& area = app.areas().Current();
  // A new item has no record until it is stored: its notes wait in XNOTES.
  const bool unsaved = app.ADDING;
  if (!unsaved && (!area.InUse() || area.Eof())) return;
  KeyLine(app, "F1Help   F4Delete Line   F5Reformat   F10Save    ESCAbandon",
          {{1, "F1"}, {10, "F4"}, {26, "F5"}, {39, "F10"}, {50, "ESC"}});
  const bool cursor = app.grid().cursor_visible();
  const bool cur_on = app.CUR_ON;
  ui::CURSON(app);
  const Result<std::string> stored =
      unsaved ? Result<std::string>(app.XNOTES) : ReadRecordNotes(app);
  if (!stored.ok()) WarnUnreadable(app, stored.status());
  std::string notes = stored.ok() ? *stored : std::string();
  const editor::EditorResult r = EditNotes(app, &notes);
  const bool store = r.end == editor::EditorEnd::kSaved && app.XPRV >= kStoreLevel &&
                     r.changed && (stored.ok() || ConfirmReplace(app));
  if (store && unsaved) {
    app.XNOTES = notes;
  } else if (store) {
    app.RetryOrSkip("Cannot store the item's notes",
                    [&] { return StoreNotes(app, notes); });
  } else if (r.end != editor::EditorEnd::kSaved || !stored.ok()) {
    ShowNotes(app, ScreenNotes(app));
  }
  app.grid().Fill(0, 0, 0, term::kCols - 1, ' ', app.colour().standard());
  app.grid().SetCursorVisible(cursor);
  app.CUR_ON = cur_on;
}

}  // namespace vantor::inventory
