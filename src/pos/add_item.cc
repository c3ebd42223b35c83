// Stock items sold and returned: the code prompt, the line form and the
// line written into the sale memo.
#include <string>
#include <vector>

#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/fields.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/lookup.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

namespace key = term::key;
using value::Decimal;

// The scaled integer keeps the bound exact: Cents(999999) is 9999.99 and Cents(1) is 0.01.
Decimal Cents(int64_t cents) { return Decimal::FromScaled(cents, 2); }

// The code typed at the prompt; nullopt on Escape.
std::optional<std::string> ReadCode(App& app, Pos& pos, bool sale) {
  // The prompt is painted first and the form's field is then laid over the gap between its colons.
  ui::Say(app, 10, 22,
          sale ? "Enter The Product Code :            :"
               : "Returned Product Code  :            :");
  ui::Say(app, 16, 22, std::string(37, '\xC4'));
  ui::Say(app, 17, 27, "F1       - Help");
  ui::Say(app, 18, 27, "F3       - Find Item");
  ui::Say(app, 19, 27, "UP ARROW - Recall Last Code");
  ui::Say(app, 20, 27, "ESCAPE   - Exit When Done");
  std::string code(12, ' ');
  // Both key bindings are scoped objects, so they last until this function returns and do not
  // reach the line form that follows.
  term::ScopedBinding up(
      app.keyboard(), key::kUp,
      [&app, &pos](std::string_view, int, std::string_view) { LAST_PLU(app, pos); });
  term::ScopedBinding f3(app.keyboard(), key::kF3, ui::LookupHandler(app));
  app.PASTECODE = true;
  widgets::Form form;
  form.Add(
      {.row = 10, .col = 46, .var = &code, .name = "XPLU", .picture = "!!!!!!!!!!!!"});
  const widgets::FormResult r = form.Read(app.ui(), "ADDITEM");
  // The end of keyboard input is treated like Escape, so the loop in ADDITEM stops instead of
  // asking again without end.
  if (r.key == key::kEscape || r.key == key::kEof) return std::nullopt;
  return code;
}

// The item found, as the line form edits it.
struct ItemLine {
  // The three texts come from the item's record through ShowItem, while price and tax flags are
  // set by ADDITEM before the form edits them. Quantity starts at 1 and discount at 0.
  std::string plu, prod, size;
  Decimal price, discount, quantity = 1;
  bool tax1 = false, tax2 = false;
};

// The line form; false on Escape.
bool ReadLine(App& app, const Pos& pos, bool sale, ItemLine& line) {
  // The form is built to fit the case: the tax fields are there only when taxes are on, the
  // discount field only for a sale. Edits go straight into `line`, so after Escape it may hold
  // changed values and the caller must drop it.
  widgets::Form form;
  const Decimal max_price = Cents(999999);
  const widgets::Range price_range{0, max_price};
  const widgets::Range discount_range{0, Cents(9999)};
  // The bounds follow the pictures of the fields. Quantity runs from 0.01 to 99999.99, so a return
  // is typed as a positive number too and gets its minus sign later, in SaleLineText.
  const widgets::Range qty_range{Cents(1), Cents(9999999)};
  int row = 13;
  if (pos.inc.taxes) {
    form.Say(13, 22, sale ? "Taxable....T1:   T2:" : "Refund Tax T1:   T2:");
    form.Add({.row = 13, .col = 36, .var = &line.tax1, .name = "TX1", .picture = "Y"});
    form.Add({.row = 13, .col = 42, .var = &line.tax2, .name = "TX2", .picture = "Y"});
    row = 15;
  } else {
    // The item's record or the client's codes may have set these flags. With no tax fields on the
    // form the user could not see or clear them.
    line.tax1 = line.tax2 = false;
  }
  form.Say(row, 22, sale ? "Retail Price :" : "Selling Price:");
  form.Add({.row = row,
            .col = 36,
            .var = &line.price,
            .name = "UNITPRICE",
            .picture = "9999.99",
            .range = price_range});
  if (sale) {
    form.Say(row + 1, 22, pos.inc.taxes ? "Discount.....:      %" : "Discount     :");
    form.Add({.row = row + 1,
              .col = 36,
              .var = &line.discount,
              .name = "ITEMDISCOU",
              .picture = "99.99",
              .range = discount_range});
  }
  form.Say(row + 2, 22, sale ? "Quantity Sold:" : "Qty Returned :");
  form.Add({.row = row + 2,
            .col = 36,
            .var = &line.quantity,
            .name = "QTY",
            .picture = "@Z 99999.99",
            .range = qty_range});
  // The cursor starts on the quantity.
  const int before = static_cast<int>(form.fields().size()) - 1;
  // One Enter is queued for each field ahead of the quantity, which must therefore stay the last
  // field added. A sale with taxes queues 4 (two tax flags, price, discount), a return without
  // taxes just 1.
  for (int i = 0; i < before; ++i) app.keyboard().Push(key::kEnter);
  const widgets::FormResult r = form.Read(app.ui(), "ADDITEM");
  return r.key != key::kEscape && r.key != key::kEof;
}

// Blanks the inside of the box, which still shows the code prompt and its key help, then copies
// the item's texts from the current record into `line`. The area must already stand on the item
// found.
void ShowItem(App& app, const workarea::Area& area, ItemLine& line) {
  for (int r = 8; r <= 20; ++r) ui::Say(app, r, 22, std::string(37, ' '));
  line.plu = TextOf(area, "PLU");
  line.prod = TextOf(area, "PROD");
  line.size = TextOf(area, "SIZE");
  ui::Say(app, 8, 22, value::AllTrim(line.plu));
  ui::Say(app, 9, 22, line.prod);
  ui::Say(app, 10, 22, line.size);
  ui::Say(app, 11, 22,
          "On-Hand: " + value::AllTrim(value::STR(NumberOf(area, "ONHAND"), 10, 2)));
  ui::CENTER(app, 19, "Press F1 For Help");
  ui::CENTER(app, 20, " Press ENTER To Accept - ESC To Cancel");
}

// The line (and the refund-tax lines of a taxed return) for the memo;
// empty when a figure would not fit its column.
std::string SaleLineText(const Pos& pos, bool sale, bool back_in_stock, ItemLine& line) {
  // Works out the figures and checks them against the column widths before building text. The
  // caller takes an empty result as a refusal and leaves the memo alone.
  if (!pos.inc.taxes) line.tax1 = line.tax2 = false;
  if (sale) {
    // The memo gets the price after the item discount, and the amount is worked out from that
    // price. The discount itself survives only as a flag in the tax code.
    const Decimal each = DiscountedPrice(line.price, line.discount);
    const Decimal amount = LineAmount(each, line.quantity);
    if (!LineFits(line.quantity, each, amount)) return "";
    return StockLine(line.plu, line.prod, line.size, line.quantity, each,
                     StockTaxCode(line.tax1, line.tax2, line.discount > 0), amount);
  }
  const ReturnFigures r =
      ReturnPricing(line.price, line.quantity, line.tax1, line.tax2, pos.rates);
  // Goods that do not go back on the shelf are written with quantity 0: the refund amount stays on
  // the line, but ItemSold finds nothing to add to the stock. Three pieces put back are written as
  // -3, which raises the stock by 3.
  const Decimal qty = back_in_stock ? -line.quantity : Decimal();
  // The refund taxes are tested with their minus sign because the sign takes up a place in the
  // 9-character column.
  if (!LineFits(qty, line.price, r.amount) || !FitsColumn(-r.refund_tax1, 9, 2) ||
      !FitsColumn(-r.refund_tax2, 9, 2)) {
    return "";
  }
  std::string text = StockLine(line.plu, line.prod, line.size, qty, line.price,
                               ReturnTaxCode(line.tax1, line.tax2), r.amount);
  // A tax line follows its item line directly, and a tax that comes to zero gets none. PostSale
  // later recognizes these lines by their description.
  if (r.refund_tax1 > 0) text += RefundTaxLine(1, pos.XTAX1NAME, r.refund_tax1);
  if (r.refund_tax2 > 0) text += RefundTaxLine(2, pos.XTAX2NAME, r.refund_tax2);
  return text;
}

}  // namespace

// Works by queueing keystrokes for the code field: to its start, the saved code, to its end. The
// code is padded to the field's 12 characters so that the queued text spans the whole field.
void LAST_PLU(App& app, Pos& pos) {
  app.ui().confirm = true;
  term::Keyboard& kb = app.keyboard();
  kb.Push(key::kHome);
  kb.PushText(value::PadRight(pos.SAVEPLU, 12));
  kb.Push(key::kEnd);
}

// Each pass of the loop handles one code and adds at most one item to the memo. It ends on Escape
// at the code prompt, when there is no room for another line, or when the program is quitting.
// Leave the loop with break, not return, so that the caller's confirm setting is put back at the
// end.
void ADDITEM(App& app, Pos& pos, std::string_view mode) {
  const bool sale = mode != "RETURN";
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  while (!app.quitting()) {
    SHOWSUBTOT(app, pos);
    pos.ITEMDISCOU = 0;
    if (!RoomForStockLine(app, pos)) break;
    std::string box = ui::MAKEBOX(app, 6, 19, 21, 61, "N/W");
    const std::optional<std::string> code = ReadCode(app, pos, sale);
    if (!code) {
      ui::UNBOX(app, box);
      break;
    }
    // Saved before the lookup, so a mistyped code that is not found can also be recalled with the
    // up arrow and corrected.
    pos.SAVEPLU = *code;
    workarea::Area& area = app.areas().Current();
    bool found = false;
    // A blank code is not sought at all, and a seek that fails counts as not found. Both end in
    // the same message and a new prompt.
    if (!value::AllTrim(*code).empty()) {
      auto seek = area.Seek(value::Value::Char(value::PadRight(*code, 12)));
      found = seek.ok() && *seek;
    }
    if (!found) {
      ui::UNBOX(app, box);
      ui::MSG(app, "Not Found");
      continue;
    }
    ItemLine line;
    ShowItem(app, area, line);
    line.price = NumberOf(area, "UNITPRICE");
    line.tax1 = LogicalOf(area, "TX1");
    line.tax2 = LogicalOf(area, "TX2");
    // The client's codes come after the item's own flags and override them, but only where a code
    // is present. An item with TX1 set stays taxed unless the client's codes say otherwise, and
    // the form can still change the outcome.
    if (pos.XCDATA && !value::AllTrim(pos.XUDF).empty()) {
      const ClientCodes codes = ReadClientCodes(pos.XUDF);
      if (codes.item_tax1) line.tax1 = *codes.item_tax1;
      if (codes.item_tax2) line.tax2 = *codes.item_tax2;
    }
    const bool taken = ReadLine(app, pos, sale, line);
    pos.ITEMDISCOU = line.discount;
    // The question is put only for a return that was accepted; for a sale the answer stays false
    // and is not used.
    const bool back_in_stock =
        taken && !sale &&
        ui::MSG_YN(app, "  Do You Want This Put Back Into Stock ?", 14, 10);
    ui::UNBOX(app, box);
    ui::CURSOFF(app);
    // Escape in the line form drops this item and goes back to the code prompt; it does not end
    // the entry of items.
    if (!taken) continue;
    const std::string text = SaleLineText(pos, sale, back_in_stock, line);
    if (text.empty()) {
      HolySmokes(app);
      continue;
    }
    pos.SALEMEMO += text;
    SHOWITEMS(app, pos);
  }
  app.ui().confirm = confirm;
}

}  // namespace vantor::pos
