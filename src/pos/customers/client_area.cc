// The client area of the sale-entry screen: drawing, clearing, reading,
// loading and storing the client shown.
#include <string>
#include <string_view>

#include "core/client_pictures.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/accounts.h"
#include "pos/customers/customers.h"
#include "pos/fields.h"
#include "ui/draw.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

// One client variable: its place on the screen, width and picture.
struct ClientField {
  // A pointer to member rather than to a string, so this one constant table serves any Pos: it
  // drives padding, drawing, emptying and the form alike. A field added here must also be handled
  // where records are loaded and written, since those name their fields one by one.
  std::string Pos::*var;
  const char* name;
  int row, col, width;
  const char* picture;
};

// In the order the form reads them.
constexpr ClientField kFields[] = {
    {&Pos::XFNAME, "XFNAME", 3, 9, 9, core::kClientFirstNamePicture},
    {&Pos::XLNAME, "XLNAME", 3, 24, 16, core::kClientLastNamePicture},
    {&Pos::XCOMPANY, "XCOMPANY", 3, 49, 30, core::kClientLongPicture},
    {&Pos::XADDR, "XADDR", 4, 9, 30, core::kClientLongPicture},
    {&Pos::XCITY, "XCITY", 4, 49, 15, core::kClientCityPicture},
    {&Pos::XPROV, "XPROV", 5, 9, 4, core::kClientProvPicture},
    {&Pos::XPCODE, "XPCODE", 5, 24, 10, core::kClientPostCodePicture},
    {&Pos::XCO, "XCO", 5, 49, 8, core::kClientCountryPicture},
    {&Pos::XPHONE, "XPHONE", 6, 9, 13, core::kClientPhonePicture},
    {&Pos::XUDF, "XUDF", 6, 49, 28, core::kClientNumberPicture},
};

// The text at exactly the given width, cut when longer and filled with blanks when shorter: "ANN"
// at width 9 becomes "ANN" and six blanks.
std::string Fit(std::string_view text, int width) {
  return value::PadRight(value::Left(text, width), width);
}

// The variables at their widths, so that the form edits whole fields.
void PadFields(Pos& pos) {
  for (const ClientField& f : kFields) pos.*f.var = Fit(pos.*f.var, f.width);
}

// Blank-padded text counts as empty, because the variable normally holds 30 characters even when
// no company was typed.
bool HasCompany(std::string_view company) { return !value::AllTrim(company).empty(); }

// Takes the record the client area already stands on, so the caller must position it first. The
// discount and points steps come last, because they work on the client just put into pos.
void Load(App& app, Pos& pos) {
  workarea::Area& area = app.areas().area(kClientArea);
  if (!area.InUse() || area.Eof()) {
    // Past the last client: an empty one.
    INITCLIENT(pos);
  } else {
    LoadClientRecord(area, pos);
  }
  ShowClient(app, pos);
  SEEDISCOUN(app, pos);
  OfferPoints(app, pos);
}

// Writes over whatever record is current, so the caller must first go to the client's own record
// or append a new one. Without an open table or a current record nothing is written.
void Store(App& app, Pos& pos) {
  workarea::Area& area = app.areas().area(kClientArea);
  if (!area.InUse() || area.Eof()) return;
  // After an append this ties the sale to the new record, so that a later edit finds it again.
  pos.CLIENTREC = area.RecNo();
  (void)app.RetryOrSkip("Writing the client record", [&]() -> Status {
    // A field that cannot be put ends the attempt before the commit.
    VANTOR_RETURN_IF_ERROR(ReplaceClientFields(pos, area.table()));
    return area.Commit();
  });
  pos.XSAVENOTES = false;
}

// Prepares the entry of a new client. City, province, postal code and country stay as they were,
// as starting values for the next client; CLIENTREC is not touched either.
void Clear(App& app, Pos& pos) {
  pos.XFNAME.clear();
  pos.XLNAME.clear();
  pos.XUDF.clear();
  pos.XCOMPANY.clear();
  pos.XADDR.clear();
  pos.XNOTES.clear();
  pos.XSAVENOTES = false;
  // Fitting to 13 first makes this work for an empty or short number too. "(555)123-4567" keeps
  // "(555)" and gets eight blanks, 13 characters again.
  pos.XPHONE = value::Left(Fit(pos.XPHONE, 13), 5) + std::string(8, ' ');
  PadFields(pos);
  ShowClient(app, pos);
}

}  // namespace

// Reads the current record into pos without drawing anything; the area must stand on a record.
void LoadClientRecord(const workarea::Area& area, Pos& pos) {
  pos.CLIENTREC = area.RecNo();
  pos.XFNAME = TextOf(area, "FNAME");
  pos.XLNAME = TextOf(area, "LNAME");
  pos.XCOMPANY = TextOf(area, "COMPANY");
  pos.XADDR = TextOf(area, "ADDR");
  pos.XCITY = TextOf(area, "CITY");
  pos.XPROV = TextOf(area, "PROV");
  pos.XPCODE = TextOf(area, "PCODE");
  pos.XCO = TextOf(area, "CO");
  // The one phone field on the screen shows PHONE for a company and HOME for a person, so XCOMPANY
  // has to be loaded before this line.
  pos.XPHONE = TextOf(area, HasCompany(pos.XCOMPANY) ? "PHONE" : "HOME");
  pos.XHOME = TextOf(area, "HOME");
  pos.XUDF = TextOf(area, "UDF");
  pos.XNOTES = TextOf(area, "NOTES");
  pos.XSAVENOTES = false;
  PadFields(pos);
}

// Any one of the three is enough; a client with just an address or a number does not count as
// shown.
bool ClientShown(const Pos& pos) {
  return !value::AllTrim(pos.XFNAME).empty() || !value::AllTrim(pos.XLNAME).empty() ||
         !value::AllTrim(pos.XCOMPANY).empty();
}

void ShowClient(App& app, const Pos& pos) {
  for (const ClientField& f : kFields)
    ui::Say(app, f.row, f.col, Fit(pos.*f.var, f.width));
}

// Blanks go in at full width, ready for the form. CLIENTREC 0 means that no record belongs to the
// client, and the callers that go back to a record check for it.
void INITCLIENT(Pos& pos) {
  for (const ClientField& f : kFields) pos.*f.var = std::string(f.width, ' ');
  pos.XHOME = std::string(13, ' ');
  pos.XNOTES.clear();
  pos.XSAVENOTES = false;
  pos.CLIENTREC = 0;
}

// The action comes from app.ACTIONFL, with outer blanks and case ignored; an unknown action does
// nothing. The form is used by GET alone, and may be null for the others.
void CUSTOMER(App& app, Pos& pos, widgets::Form* form) {
  const std::string action = value::Upper(value::AllTrim(app.ACTIONFL));
  if (action == "DISPLAY") {
    DrawSaleScreen(app, pos);
  } else if (action == "INITIAL") {
    Clear(app, pos);
  } else if (action == "GET") {
    if (form == nullptr) return;
    app.ui().insert = false;
    PadFields(pos);
    for (const ClientField& f : kFields) {
      // The form receives the address of each string inside pos, so pos must outlive the reading
      // of the form.
      form->Add({.row = f.row,
                 .col = f.col,
                 .var = &(pos.*f.var),
                 .name = f.name,
                 .picture = f.picture});
    }
  } else if (action == "RETRIEVE") {
    Load(app, pos);
  } else if (action == "REPLACE") {
    Store(app, pos);
  }
}

// Puts the fields into the current record without committing, which is left to the caller. The
// first failure is returned at once, with the earlier fields already put. Trailing blanks are
// trimmed, as the variables are padded.
Status ReplaceClientFields(const Pos& pos, table::Table& clients) {
  auto put = [&](std::string_view field, std::string_view text) {
    return clients.Put(field, value::Value::Char(value::TrimRight(text)));
  };
  VANTOR_RETURN_IF_ERROR(put("FNAME", pos.XFNAME));
  VANTOR_RETURN_IF_ERROR(put("LNAME", pos.XLNAME));
  VANTOR_RETURN_IF_ERROR(put("COMPANY", pos.XCOMPANY));
  VANTOR_RETURN_IF_ERROR(put("ADDR", pos.XADDR));
  VANTOR_RETURN_IF_ERROR(put("CITY", pos.XCITY));
  VANTOR_RETURN_IF_ERROR(put("PROV", pos.XPROV));
  VANTOR_RETURN_IF_ERROR(put("PCODE", pos.XPCODE));
  VANTOR_RETURN_IF_ERROR(put("CO", pos.XCO));
  VANTOR_RETURN_IF_ERROR(put("UDF", pos.XUDF));
  // The same choice as in LoadClientRecord, so that a number is read back from the field it was
  // written to.
  VANTOR_RETURN_IF_ERROR(put(HasCompany(pos.XCOMPANY) ? "PHONE" : "HOME", pos.XPHONE));
  // Notes are written only when marked as edited; otherwise the memo on file stays as it is.
  if (pos.XSAVENOTES) {
    VANTOR_RETURN_IF_ERROR(clients.Put("NOTES", value::Value::Memo(pos.XNOTES)));
  }
  return Status::Ok();
}

}  // namespace vantor::pos
