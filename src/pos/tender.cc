// How a sale is paid: the method of payment, the account or card number,
// and the total-and-tender box of F7.
#include <array>
#include <string>
#include <vector>

#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/card_check.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

namespace key = term::key;

// The order is the one in which NextMethod steps through the methods. The names are padded to 11
// characters, and other code compares them with their blanks, so the padding must stay.
constexpr std::array<std::string_view, 9> kWithClients = {
    "Cash       ", "Visa       ", "Mastercard ", "Amex       ", "Discover   ",
    "Debit Card ", "Price Quote", "Cheque     ", "On Account "};
// Quotes and account sales are left out when the client database is off.
constexpr std::array<std::string_view, 7> kWithoutClients = {
    "Cash       ", "Visa       ", "Mastercard ", "Amex       ",
    "Discover   ", "Debit Card ", "Cheque     "};

// Restores the confirm switch on every way out.
struct ConfirmOn {
  explicit ConfirmOn(App& a) : app(a), was(a.ui().confirm) { a.ui().confirm = true; }
  ~ConfirmOn() { app.ui().confirm = was; }
  // A copy would put the switch back a second time, possibly after other code had changed it.
  ConfirmOn(const ConfirmOn&) = delete;
  ConfirmOn& operator=(const ConfirmOn&) = delete;
  App& app;
  bool was;
};

// The card number and expiry date until one is accepted; the number
// checked is wiped before it is dropped. Returns the number as it is kept,
// blank on Escape at the entry box.
std::string ReadCardNumber(App& app, const Pos& pos, int type) {
  const std::string method = value::AllTrim(pos.MOP);
  // The buffers are filled to their full width because the entry fields edit them in place.
  std::string number(18, ' ');
  std::string expiry(5, ' ');
  std::string kept;
  while (!app.quitting()) {
    ui::ONE_READ(app, "POS",
                 {{method + " Number (ESC To Cancel):", &number, "ACTNO", ""},
                  {"Expiry Date (MM/YY):", &expiry, "EXPIRY", "99/99"}});
    if (ui::Escaped(app)) break;
    // The type must match the chosen method, so a number that is good for another kind of card is
    // questioned as well.
    if (CCHECK(number) == type) {
      kept = MaskedCardNumber(number);
      break;
    }
    const std::string box = ui::MAKEBOX(app, 4, 15, 8, 65, "N/W");
    const std::string shown = value::AllTrim(number);
    // Centres the text in the 51 columns of the box, 15 to 65: 16 digits start at 15 + 17 = 32.
    ui::Say(app, 5, 15 + (51 - static_cast<int>(shown.size())) / 2, shown);
    const std::string doubt = "That Doesn't Look Like A " + method + " Number";
    ui::Say(app, 6, 15 + (51 - static_cast<int>(doubt.size())) / 2, doubt);
    const std::string failed = "(Checksum Digit Failed).";
    ui::Say(app, 7, 15 + (51 - static_cast<int>(failed.size())) / 2, failed);
    ui::BEEP(app);
    const bool yes =
        ui::MSG_YN(app, "  Are You Sure You Want To Use This Number ?", 14, 10);
    const bool escaped = ui::Escaped(app);
    ui::UNBOX(app, box);
    // After a No the loop goes round with the typed number still in the field, ready to be
    // corrected.
    if (yes || escaped) {
      kept = MaskedCardNumber(number);
      break;
    }
  }
  // Every way out of the loop leads here, quitting included, so no new return may be put above. By
  // now kept holds only the masked form.
  Wipe(number);
  Wipe(expiry);
  return kept;
}

}  // namespace

std::string Amount(const Decimal& v) { return value::AllTrim(value::STR(v, 10, 2)); }

std::string NextMethod(std::string_view mop, bool client_database, bool forward) {
  const std::string_view* first =
      client_database ? kWithClients.data() : kWithoutClients.data();
  const size_t n = client_database ? kWithClients.size() : kWithoutClients.size();
  for (size_t i = 0; i < n; ++i) {
    if (first[i] != mop) continue;
    // Adding n before taking 1 keeps the unsigned index from running below zero: from Cash at 0,
    // going back among nine gives 8, On Account.
    return std::string(first[forward ? (i + 1) % n : (i + n - 1) % n]);
  }
  // A method missing from the list, such as a quote after the client database was turned off,
  // starts again at Cash.
  return std::string(first[0]);
}

void DocumentChanged(Pos& pos) {
  // A printed document no longer matches the sale, so it counts as not printed. For other printer
  // types the mark stays as it is.
  if (pos.XPRTYPE == 1 || pos.XPRTYPE == 2) pos.INV_PRINTE = false;
}

void ChangeMethod(App& app, Pos& pos, bool forward) {
  pos.MOP = NextMethod(pos.MOP, pos.XCDATA, forward);
  ui::Say(app, RowsOf(pos).soldby, 28, pos.MOP);
  DocumentChanged(pos);
}

void ReadAccountNumber(App& app, Pos& pos) {
  const SaleRows rows = RowsOf(pos);
  const ConfirmOn confirm(app);
  // The old number is cleared before the entry, so it cannot stay behind with a new method when
  // the entry is cancelled.
  pos.ACTNO = std::string(24, ' ');
  ui::Say(app, rows.soldby, 54, pos.ACTNO);
  const int type = CardTypeOfMethod(pos.MOP);
  if (type != kCardUnknown) {
    // Padded back to the 24 characters of the field, so that showing it overwrites whatever was on
    // the row.
    pos.ACTNO = value::PadRight(ReadCardNumber(app, pos, type), 24);
  } else {
    widgets::Form form;
    form.Add({.row = rows.soldby,
              .col = 54,
              .var = &pos.ACTNO,
              .name = "ACTNO",
              .picture = std::string(24, '!')});
    (void)form.Read(app.ui(), "POS");
    ui::CURSOFF(app);
    // A debit card's number is kept like the other cards'.
    if (value::AllTrim(pos.MOP) == "Debit Card" && !value::AllTrim(pos.ACTNO).empty()) {
      // This path reads the number straight into the sale. The copy gives Wipe the full number to
      // clear once the masked one has taken its place.
      std::string full = pos.ACTNO;
      pos.ACTNO = value::PadRight(MaskedCardNumber(full), 24);
      Wipe(full);
    }
  }
  ui::Say(app, rows.soldby, 54, pos.ACTNO);
  DocumentChanged(pos);
}

void TotalAndTender(App& app, Pos& pos) {
  if (pos.SALEMEMO.empty()) {
    ui::MSG(app, "F7 Is Used To Total A Sale.", "There Are No Items To Total",
            "Up At This Time.");
    return;
  }
  ui::PLSWAIT(app, true, " Calculating...", 14, 20, 16, 60);
  // Computed once, so the figures in the box and the change below rest on the same total.
  const RunningTotal total = TenderTotal(pos);
  ui::PLSWAIT(app, false);
  const bool quote = pos.MOP == "Price Quote";
  const bool on_account = pos.MOP == "On Account ";
  // An account sale owes the whole amount until a payment is typed.
  pos.XTENDERED =
      total.payable < Decimal::FromScaled(1, 2) || on_account ? Decimal() : total.payable;
  const bool discounted = pos.discount.active();
  // A discount needs one more row, so the box starts a row higher and the lines from the charges
  // down keep their places.
  const std::string box = ui::MAKEBOX(app, discounted ? 5 : 6, 24, 21, 55, "N/W");
  const std::string entries = "Entries : " + std::to_string(total.item_count);
  if (discounted) {
    ui::Say(app, 8, 27, entries);
    ui::Say(app, 9, 27, "Subtotal: " + Amount(total.subtotal));
    ui::Say(app, 10, 27, "Discount: " + Amount(total.cash_discount));
  } else {
    ui::Say(app, 9, 27, entries);
    ui::Say(app, 10, 27, "Subtotal: " + Amount(total.subtotal));
  }
  ui::Say(app, 11, 27, "Charges.: " + Amount(total.charges));
  ui::Say(app, 12, 27, "Taxes...: " + Amount(total.taxes));
  ui::Say(app, 13, 27, "Total...: " + Amount(total.payable));
  term::Keyboard& kb = app.keyboard();
  bool escaped = false;
  if (quote) {
    ui::CENTER(app, 19, "Press ESCAPE To Cancel");
    ui::CENTER(app, 20, "Any Other Key To Print Quote");
    // A quote takes no payment, so one key decides between cancelling and printing.
    escaped = kb.Inkey(0) == key::kEscape;
  } else {
    ui::CENTER(app, 19, "Press F1 For Help");
    ui::CENTER(app, 20, "Press ESCAPE To Cancel");
    ui::Say(app, 16, 27, "Change..:");
    ui::Say(app, 15, 27, "Tendered:");
    const ConfirmOn confirm(app);
    widgets::Form form;
    // The amount proposed is replaced as soon as a digit is typed. The upper limit, 9999999.99, is
    // the largest value the picture can hold.
    form.Add({.row = 15,
              .col = 37,
              .var = &pos.XTENDERED,
              .name = "XTENDERED",
              .picture = "@K 9999999.99",
              .range = widgets::Range{Decimal(), Decimal::FromScaled(999999999, 2)}});
    escaped = form.Read(app.ui(), "POS").key == key::kEscape;
    ui::CURSOFF(app);
    if (!escaped) {
      // Less than the total is accepted and gives a negative change: 10.00 against 18.46 shows
      // -8.46.
      pos.XCH = pos.XTENDERED - total.payable;
      ui::Say(app, 16, 37, value::PadRight(Amount(pos.XCH), 9));
      ui::CENTER(app, 19, std::string(30, ' '));
      ui::CENTER(app, 20, std::string(30, ' '));
      ui::CENTER(app, 19, "Press ESCAPE To Cancel");
      ui::CENTER(app, 20, "Any Other Key To Continue");
      escaped = kb.Inkey(0) == key::kEscape;
    }
  }
  if (escaped) {
    // A cancelled box must leave no tender behind, or it would be taken as paid on a later
    // document.
    pos.XTENDERED = Decimal();
  } else if (pos.XPRTYPE == 1 || pos.XPRTYPE == 2) {
    // Printing comes while XTENDERED still holds the entry, since the document shows it and
    // PRNTSTAT clears it afterwards.
    PrintDocument(app, pos);
  }
  ui::UNBOX(app, box);
}

}  // namespace vantor::pos
