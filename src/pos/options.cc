// The options menu of the sale-entry screen (F6): non-stock items, credits,
// returns, the subtotal discount, the client-database switch and the taxes
// and charges of the sale; and the client codes applied to a sale.
#include <string>
#include <vector>

#include "platform/device/print_channel.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/customers/customers.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"
#include "ui/box.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

namespace key = term::key;
using value::Decimal;

// Builds an amount from whole cents without a fraction in the source: Cents(999999) is 9999.99 and
// Cents(1) is 0.01.
Decimal Cents(int64_t cents) { return Decimal::FromScaled(cents, 2); }
// True when a form ended by Escape or by the end of input; the callers then drop what was typed.
bool Left(const widgets::FormResult& r) {
  return r.key == key::kEscape || r.key == key::kEof;
}

// Three decimals with the padding removed, so a rate of 7 reads "7.000".
std::string Percentage(const Decimal& v) { return value::AllTrim(value::STR(v, 10, 3)); }

// Choice 1.
void NonStockItem(App& app, Pos& pos) {
  // The room for another line is checked before the box is drawn, so nobody fills in a form whose
  // line could not be added.
  if (!RoomForOtherLine(app, pos)) return;
  std::string description(30, ' ');
  // Each tax starts ticked only when it has a rate and taxes apply to this sale. When taxes are
  // off, the two fields are not on the form at all and both stay false.
  bool tax1 = !pos.rates.tax1.IsZero() && pos.inc.taxes;
  bool tax2 = !pos.rates.tax2.IsZero() && pos.inc.taxes;
  Decimal quantity = 1, price;
  const std::string box = ui::MAKEBOX(app, 3, 16, 19, 63, "N/W");
  ui::CENTER(app, 5, " NON-STOCK ITEM ");
  widgets::Form form;
  form.Say(9, 19, "Description:");
  form.Add({.row = 9,
            .col = 31,
            .var = &description,
            .name = "DESCRIPTIO",
            .picture = std::string(30, '!')});
  // The fields below move with the tax line: with taxes the quantity is on row 13 and the price on
  // row 15, without them on rows 11 and 13.
  int row = 11;
  if (pos.inc.taxes) {
    form.Say(11, 19, "Taxable..T1:   T2:");
    form.Add({.row = 11, .col = 31, .var = &tax1, .name = "TX1", .picture = "Y"});
    form.Add({.row = 11, .col = 37, .var = &tax2, .name = "TX2", .picture = "Y"});
    row = 13;
  }
  form.Say(row, 19, "Quantity...:");
  form.Add(
      {.row = row, .col = 31, .var = &quantity, .name = "QTY", .picture = "99999.99"});
  form.Say(row + 2, 19, "Price Each.:");
  form.Add({.row = row + 2,
            .col = 31,
            .var = &price,
            .name = "PRICE",
            .picture = "99999.99",
            .range = widgets::Range{0, Cents(999999)}});
  ui::CENTER(app, 17, "Press F1 For Help");
  ui::CENTER(app, 18, "Press ENTER To Accept - ESCAPE To Cancel");
  // The confirm setting belongs to the whole program, so it is saved, switched on for this form
  // alone and put back right after the read.
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  const widgets::FormResult r = form.Read(app.ui(), "NONSTOCK");
  app.ui().confirm = confirm;
  // The box is removed before any of the tests below, so every way out leaves the sale screen
  // restored.
  ui::UNBOX(app, box);
  ui::CURSOFF(app);
  // An item without a price carries no tax, whatever was ticked.
  if (price.IsZero()) tax1 = tax2 = false;
  if (Left(r)) return;
  if (value::AllTrim(description).empty()) {
    ui::MSG(app, "No Transaction Was Recorded Because",
            "The Minimum Information Was Not Entered.", "You Must Enter A Description.");
    return;
  }
  const Decimal amount = LineAmount(price, quantity);
  // Tested before anything is added to the memo, so a line too wide for its columns never becomes
  // part of the sale.
  if (!LineFits(quantity, price, amount)) {
    HolySmokes(app);
    return;
  }
  // A quantity of zero or less adds no line and shows no message.
  if (!(quantity > 0)) return;
  if (!pos.inc.taxes) tax1 = tax2 = false;
  // The sale is kept as text lines in SALEMEMO. The new line goes at the end, and SHOWITEMS then
  // redraws the list from `pos`.
  pos.SALEMEMO +=
      NonStockLine(description, quantity, price, NonStockTaxCode(tax1, tax2), amount);
  SHOWITEMS(app, pos);
}

// Choice 2.
void Credit(App& app, Pos& pos) {
  // Works like NonStockItem, but the form has no tax fields and the range keeps the quantity
  // between 0.01 and 9999, so no later test for zero is needed.
  if (!RoomForOtherLine(app, pos)) return;
  std::string description(30, ' ');
  Decimal quantity = 1, amount_each;
  const std::string box = ui::MAKEBOX(app, 6, 16, 20, 63, "N/W");
  ui::CENTER(app, 8, "CASH CREDIT, GIFT CERTIFICATE OR COUPONS");
  widgets::Form form;
  form.Say(12, 19, "Description:");
  form.Add({.row = 12,
            .col = 31,
            .var = &description,
            .name = "DESCRIPTIO",
            .picture = std::string(30, '!')});
  form.Say(14, 19, "Quantity...:");
  form.Add({.row = 14,
            .col = 31,
            .var = &quantity,
            .name = "QTY",
            .picture = "9999.99",
            .range = widgets::Range{Cents(1), 9999}});
  form.Say(16, 19, "Amount.....:");
  form.Add({.row = 16,
            .col = 31,
            .var = &amount_each,
            .name = "AMOUNT",
            .picture = "9999.99",
            .range = widgets::Range{0, Cents(999999)}});
  ui::CENTER(app, 18, "Press F1 For Help");
  ui::CENTER(app, 19, "Press ENTER To Accept - ESCAPE To Cancel");
  const widgets::FormResult r = form.Read(app.ui(), "CREDIT");
  ui::UNBOX(app, box);
  ui::CURSOFF(app);
  if (Left(r)) return;
  if (value::AllTrim(description).empty()) {
    ui::MSG(app, "No Customer Credit Was Made Because",
            "The Minimum Information Was Not Entered.", "You Must Enter A Description.");
    return;
  }
  // The amount is worked out from the quantity as typed, before rounding. With 1.25 typed,
  // CreditAmount receives 1.25 while the line shows 1.
  const Decimal amount = CreditAmount(quantity, amount_each);
  // The line shows the quantity as a whole number.
  const Decimal whole = quantity.Round(0);
  // The rounded quantity is checked against its own column of six digits, so LineFits gets 0 in
  // its place and judges only the price and the amount.
  if (!FitsColumn(whole, 6, 0) || !LineFits(0, amount_each, amount)) {
    HolySmokes(app);
    return;
  }
  pos.SALEMEMO += CreditLine(description, whole, amount_each, amount);
  SHOWITEMS(app, pos);
  // A credit changes what is due, so the subtotal is shown again along with the items.
  SHOWSUBTOT(app, pos);
}

// Choice 4.
void SubtotalDiscountPrompt(App& app, Pos& pos) {
  // The discount is switched off first and comes back on only at the end, after a usable
  // percentage. Any earlier return therefore leaves the sale without one.
  pos.discount.on = false;
  pos.DP_USENOW = false;
  ui::ONE_READ(app, "POS",
               {{"Enter The Discount To Apply (F1 For Help):", &pos.discount.percent,
                 "AMT_DISCOU", "99.99"}});
  // Escape counts as zero, so it also removes a discount that was in force before the prompt. The
  // picture limits a typed figure to 99.99.
  if (ui::Escaped(app)) pos.discount.percent = 0;
  const int row = RowsOf(pos).heading;
  // Columns 29 to 49 of the heading row are blanked whether or not a new discount follows.
  ui::Say(app, row, 29, std::string(21, ' '));
  // Anything under 0.01 means no discount, and the percentage is set to a plain zero so the next
  // prompt starts from there.
  if (pos.discount.percent < Cents(1)) {
    pos.discount.percent = 0;
    return;
  }
  pos.discount.on = true;
}

// Choice 6.
void ToggleClients(App& app, Pos& pos) {
  // The switch changes the layout of the sale screen, so it is refused while the sale has lines,
  // and after that to users below level 3.
  if (!pos.SALEMEMO.empty()) {
    ui::MSG(app, "Please Finish Or Cancel The Current", "Sale Before Switching Screens");
    return;
  }
  if (app.XPRV < 3) {
    ui::MSG(app, "Sorry - You Don't Have The Access Priviledges",
            "To Change The Screen Setup");
    return;
  }
  pos.XCDATA = !pos.XCDATA;
  // Client data is set up only when the database is turned on. The screen is then cleared and
  // redrawn in full, and CLSETUP comes after that because the clearing would wipe what it draws.
  if (pos.XCDATA) INITCLIENT(pos);
  ui::CLS(app);
  DrawSaleScreen(app, pos);
  SHOWITEMS(app, pos);
  if (pos.XCDATA) CLSETUP(app, pos);
  pos.NEWMENU = true;
}

// Choice 0.
void TaxesAndCharges(App& app, Pos& pos) {
  // Where the location applies its taxes and charges to every sale, the user is sent to the setup
  // screen and nothing changes.
  if (!pos.XOPTIONAL) {
    ui::MSG(app, "Taxes And Charges Are Not Optional",
            "And Are Applied To Every Sale. Use", "The Setup Screen To Change This If",
            "Required.");
    return;
  }
  const std::string box = ui::MAKEBOX(app, 7, 10, 18, 70, "N/W");
  ui::Say(app, 9, 12, "0: None     - DO NOT APPLY ANY TAXES OR CHARGES");
  // Only taxes with a rate are listed. Rates of 7 and 8 give "1: Taxes    - Tax 1 - 7.000%  /  Tax
  // 2 - 8.000%".
  std::string taxes = "1: Taxes    - ";
  if (!pos.rates.tax1.IsZero())
    taxes += "Tax 1 - " + Percentage(pos.rates.tax1) + "%  /  ";
  if (!pos.rates.tax2.IsZero()) taxes += "Tax 2 - " + Percentage(pos.rates.tax2) + "%";
  ui::Say(app, 10, 12, taxes);
  // Charge 1 is shown with two decimals and no percent sign, as an amount; charge 2 below is a
  // percentage.
  ui::Say(app, 11, 12,
          "2: Charge 1 - " +
              (pos.rates.charge1.IsZero()
                   ? std::string("NOT SET UP")
                   : value::TrimRight(pos.XCHARGE1NA) + " " +
                         value::AllTrim(value::STR(pos.rates.charge1, 10, 2))));
  ui::Say(app, 12, 12,
          "3: Charge 2 - " + (pos.rates.charge2.IsZero()
                                  ? std::string("NOT SET UP")
                                  : value::TrimRight(pos.XCHARGE2NA) + " " +
                                        Percentage(pos.rates.charge2) + "%"));
  ui::Say(app, 16, 12, "> Type The Numbers Of The Add-On Charges To Apply");
  ui::Say(app, 17, 12, "> Press F1 For Help");
  // The form edits a copy of three characters, the width of its picture, so leaving with Escape
  // keeps the selection in `pos` as it was.
  std::string typed = value::Left(value::AllTrim(pos.XTC), 3);
  typed = value::PadRight(typed, 3);
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  widgets::Form form;
  form.Add({.row = 14,
            .col = 12,
            .var = &typed,
            .name = "XTC",
            .picture = "@K 999",
            .valid = [&typed] {
              // A selection that ValidSelection turns down is blanked and refused, so the user
              // types it again from an empty field.
              if (ValidSelection(typed)) return true;
              typed = std::string(3, ' ');
              return false;
            }});
  const widgets::FormResult r = form.Read(app.ui(), "TAXCHRG");
  app.ui().confirm = confirm;
  ui::UNBOX(app, box);
  ui::CURSOFF(app);
  if (Left(r)) return;
  // Brought back to the stored width of four: "13" typed becomes "13" and two blanks.
  pos.XTC = value::PadRight(value::AllTrim(typed), 4);
  // With no client name or company on the sale, the selection also becomes the one SEEDISCOUN
  // returns to. With a client on it, SVXTC keeps its earlier value.
  if (value::AllTrim(pos.XLNAME).empty() && value::AllTrim(pos.XCOMPANY).empty()) {
    pos.SVXTC = pos.XTC;
  }
  pos.inc = SwitchesFor(pos.XTC);
  pos.sv_inc = pos.inc;
  SHOWSUBTOT(app, pos);
}

// F6 7: the page eject switched for this visit.
void TogglePageEject(App& app, Pos& pos) {
  // Changes only `pos`, not the location table; the next start of the module reads the stored
  // setting again.
  pos.PAGE_EJECT = !pos.PAGE_EJECT;
  ui::MSG(app, "Automatic Page Eject",
          pos.PAGE_EJECT ? "Has Been Turned ON " : "Has Been Turned OFF");
}

// Printer output to `port`, when there is a print channel.
void OutputTo(App& app, std::string_view port) {
  device::PrintChannel* printer = app.printer();
  if (printer != nullptr) (void)printer->SelectPort(value::AllTrim(port));
}

// F6 8: where documents go and which, for this visit.
void PrinterOutputs(App& app, Pos& pos) {
  const int choice = ui::MENU_V(
      app, "\xB4 SELECT OPTION (1-7) \xC3", " 1 - Sales Slips On POS Printer   ",
      " 2 - Invoices On POS Printer      ", " 3 - Sales Slips On LPT1          ",
      " 4 - Invoices On LPT1             ", " 5 - Audit Trail Of Sales On LPT1 ",
      " 6 - No Printer Output            ", " 7 - Number Of Invoice Copies     ");
  ui::CURSOFF(app);
  // The menu lists slips before invoices while the types count invoices as 1 and slips as 2, so
  // the choices are crossed over: choice 1 or 3 gives type 2, choice 2 or 4 gives type 1.
  switch (choice) {
    case 1:
    case 2:
      OutputTo(app, pos.XPOSPORT);
      pos.PRT_IN_USE = pos.XPOSPORT;
      pos.XPRTYPE = choice == 1 ? 2 : 1;
      break;
    case 3:
    case 4: {
      // LPT1 is selected first so that Ready answers for that port. When it is not ready, output
      // goes back to the point-of-sale port and the document type stays as it was.
      OutputTo(app, "LPT1");
      pos.PRT_IN_USE = "LPT1";
      device::PrintChannel* printer = app.printer();
      if (printer == nullptr || !printer->Ready()) {
        OutputTo(app, pos.XPOSPORT);
        pos.PRT_IN_USE = pos.XPOSPORT;
        ui::MSG(app, "No Printer Found On Port LPT1.", "Is It Connected and Turned On?");
      } else {
        pos.XPRTYPE = choice == 3 ? 2 : 1;
      }
      break;
    }
    case 5:
    case 6:
      OutputTo(app, "LPT1");
      pos.XPRTYPE = choice == 5 ? 3 : 4;
      break;
    case 7: {
      // The prompt edits a Decimal, so the count is converted there and back. One digit can be
      // typed; Escape or 0 keeps the present number, which leaves 1 to 9 as new values.
      Decimal copies(pos.XCOPIES);
      ui::ONE_READ(app, "POS",
                   {{"Enter The Number Of Invoice Copies To Print (F1 For Help):",
                     &copies, "YCOPIES", "9"}});
      if (!ui::Escaped(app) && copies >= 1)
        pos.XCOPIES = static_cast<int>(copies.ToInt64());
      break;
    }
    default:
      break;
  }
}

std::string YesNo(bool on) { return on ? "YES" : "NO"; }
std::string OnOff(bool on) { return on ? "ON" : "OFF"; }
// The words bring their own leading blank: 1 gives "1 COPY", while 0 and 2 give "0 COPIES" and "2
// COPIES".
std::string Counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + std::string(n == 1 ? one : many);
}

}  // namespace

void CHKSTAT(App& app, const Pos& pos) {
  static const char* const kOutputs[] = {"INVOICES", "SALES SLIPS", "AUDIT TRAIL",
                                         "NONE"};
  // A type outside 1 to 4 is shown as NONE, which also keeps the index in the array: type 2 reads
  // entry 1, "SALES SLIPS".
  const int type = pos.XPRTYPE >= 1 && pos.XPRTYPE <= 4 ? pos.XPRTYPE : 4;
  const std::string drawer = value::AllTrim(pos.XCASHPORT);
  ui::MSG(app,
          {"Currently Printing To Port.: " + value::AllTrim(pos.PRT_IN_USE),
           "Current Printer Output.....: " + std::string(kOutputs[type - 1]),
           "Auto Page Eject Is Turned..: " + OnOff(pos.PAGE_EJECT),
           "Top Margin On Invoices.....: " + Counted(pos.XSTARTLINE, " LINE", " LINES"),
           "Number Of Invoice Copies...: " + Counted(pos.XCOPIES, " COPY", " COPIES"),
           "Printing Exit Totals.......: " + YesNo(pos.XEXITOT),
           "Printing Signature Line....: " + YesNo(pos.XSIG_LINE),
           "Cash Drawer On Port........: " + (drawer.empty() ? "N/A" : drawer),
           "Auto Cash Drawer Trigger...: " + OnOff(pos.XCDTRIGGER)});
}

// Applies the codes in the client's XUDF to the sale. The saved switches and selection are put
// back and the discount cleared first, so nothing from the previous client carries over. The saved
// copies themselves are not changed here.
void SEEDISCOUN(App& app, Pos& pos) {
  pos.inc = pos.sv_inc;
  pos.XTC = pos.SVXTC;
  pos.discount = {};
  pos.DP_USENOW = false;
  const ClientCodes codes = ReadClientCodes(pos.XUDF);
  // The two codes are independent: a client may have a discount, a selection, both or neither, and
  // what has no code keeps the values just restored.
  if (codes.discount) pos.discount = {true, *codes.discount};
  if (codes.selection) {
    pos.XTC = *codes.selection;
    pos.inc = SwitchesFor(pos.XTC);
  }
  SHOWSUBTOT(app, pos);
}

void SCR_RECEIP(App& app, const Pos& pos) {
  const DayTotals& day = pos.day;
  const std::string box = ui::MAKEBOX(app, 0, 17, 22, 63, "N/W");
  const std::string title_colour = app.CM ? "W/R" : "N/W";
  auto title = [&](int row, std::string_view text) {
    ui::SayIn(app, row, 19, value::PadCenter(text, 43), title_colour);
  };
  title(2, value::AllTrim(app.XLOC));
  title(3, ui::FORMDATE(app) + " at " + HoursMinutes(app));
  int row = 4;
  // Each call writes on the next row, so the order of the calls is the order on the screen. The
  // lines fill rows 4 to 21 and the box ends on row 22, so another line needs a taller box.
  auto say = [&](std::string_view label, const Decimal& v) {
    ui::Say(app, row++, 20, value::PadRight(label, 20) + " > " + Amount(v));
  };
  // A tax or charge without a rate still takes its row, with the text for an unused one, so the
  // lines below stay in place.
  auto optional = [&](bool in_use, std::string_view name, const Decimal& v,
                      std::string_view unused) {
    if (in_use) {
      say(value::Upper(value::AllTrim(name)), v);
    } else {
      ui::Say(app, row++, 20, unused);
    }
  };
  // Credits are added back to get the gross: with XPOSGRO at 90 and XCREDIT at 10 this line shows
  // 100, and the next one shows the 10.
  say("GROSS SALES", day.XPOSGRO + day.XCREDIT);
  say("DISC/RETURNS/CREDITS", day.XCREDIT);
  optional(!pos.rates.charge1.IsZero(), pos.XCHARGE1NA, day.C1GROSS,
           "CHARGE 1 NOT IN USE");
  optional(!pos.rates.charge2.IsZero(), pos.XCHARGE2NA, day.C2GROSS,
           "CHARGE 2 NOT IN USE");
  optional(!pos.rates.tax1.IsZero(), pos.XTAX1NAME, day.T1GROSS, "TAX 1 NOT IN USE");
  optional(!pos.rates.tax2.IsZero(), pos.XTAX2NAME, day.T2GROSS, "TAX 2 NOT IN USE");
  say("NON-TAXABLE SALES", day.NOTAXSA);
  ui::Say(app, row++, 19,
          "\xC4\xC4\xC4\xC4\xC4\xC4 RECEIPTS BY METHOD OF PAYMENT "
          "\xC4\xC4\xC4\xC4\xC4\xC4");
  say("CASH", day.XCASH);
  say("VISA", day.XVISA);
  say("AMEX", day.XAMEX);
  say("MASTERCARD", day.XMC);
  say("DISCOVER", day.XDISCOV);
  say("DEBIT CARD", day.XOC);
  say("CHEQUE", day.XCHEQ);
  say("ON ACCOUNT", day.XONACCT);
  // The total is the sum of the eight methods listed above it; a method added to the list has to
  // be added here too. The cash payout below is shown apart and is not taken off.
  say("TOTAL RECEIPTS", day.XCASH + day.XVISA + day.XAMEX + day.XMC + day.XDISCOV +
                            day.XOC + day.XCHEQ + day.XONACCT);
  say("CASH PAYOUT", day.YCHANGE);
  (void)app.keyboard().Inkey(0);
  ui::UNBOX(app, box);
}

// The menu returns the position of the entry, not the digit in its text, so " 0 - Select Taxes And
// Charges" is choice 10. The last entry is 11 and falls to the default, which does nothing.
void OptionsMenu(App& app, Pos& pos) {
  const int choice = ui::MENU_V(
      app, "\xB4 SELECT \xC3", " 1 - Enter A Non-Stock Item        ",
      " 2 - Enter A Credit / Coupon       ", " 3 - Enter A Customer Return       ",
      " 4 - Apply A Discount To Subtotal  ", " 5 - View Summary Of POS Receipts  ",
      " 6 - Toggle Client Database On/Off ", " 7 - Toggle Auto Page Eject On/Off ",
      " 8 - Change Printer Outputs        ", " 9 - Verify Printer Outputs        ",
      " 0 - Select Taxes And Charges      ", " ESCAPE - Return To POS Screen     ");
  ui::CURSOFF(app);
  switch (choice) {
    case 1:
      NonStockItem(app, pos);
      break;
    case 2:
      Credit(app, pos);
      break;
    case 3:
      // A return goes through the same routine as adding an item, told apart by the word "RETURN".
      ADDITEM(app, pos, "RETURN");
      break;
    case 4:
      SubtotalDiscountPrompt(app, pos);
      break;
    case 5:
      SCR_RECEIP(app, pos);
      break;
    case 8:
      PrinterOutputs(app, pos);
      break;
    case 7:
      TogglePageEject(app, pos);
      break;
    case 9:
      CHKSTAT(app, pos);
      break;
    case 6:
      ToggleClients(app, pos);
      break;
    case 10:
      TaxesAndCharges(app, pos);
      break;
    default:
      break;
  }
}

}  // namespace vantor::pos
