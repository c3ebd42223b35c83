/*
 * Reads an inventory record into a LabelItem and turns copy rules into numbers of labels. ReadItem
 * pulls the fields through a Reader that remembers the first error, so one check at the end covers
 * them all. CopyCount picks a count that may have a fraction, and each printer's function then
 * rounds it its own way.
 */
#include "labels/items.h"

#include "platform/value/value.h"

namespace vantor::labels {
namespace {

// A field that cannot be read, or has another type, gives an empty text, zero or false. Only the
// failed read is an error; a wrong type leaves the status unchanged.
class Reader {
 public:
  explicit Reader(const workarea::Area& area) : area_(area) {}
  std::string Text(std::string_view field) {
    Result<value::Value> v = Get(field);
    return v.ok() && v->IsText() ? Printable(v->text()) : "";
  }
  Decimal Number(std::string_view field) {
    Result<value::Value> v = Get(field);
    return v.ok() && v->type() == value::Type::kNumeric ? v->number() : Decimal();
  }
  bool Logical(std::string_view field) {
    Result<value::Value> v = Get(field);
    return v.ok() && v->type() == value::Type::kLogical && v->logical();
  }
  const Status& status() const { return status_; }

 private:
  Result<value::Value> Get(std::string_view field) {
    Result<value::Value> v = area_.Get(field);
    // Later failures do not replace the first.
    if (!v.ok() && status_.ok()) status_ = v.status();
    return v;
  }
  const workarea::Area& area_;
  Status status_;
};

}  // namespace

std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Where char is signed, a byte such as 0x82 would be negative and count as below 32; the cast
    // keeps such letters.
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) c = '?';
  }
  return out;
}

Result<LabelItem> ReadItem(const workarea::Area& area) {
  Reader r(area);
  LabelItem i;
  i.PLU = r.Text("PLU");
  i.PROD = r.Text("PROD");
  i.SIZE = r.Text("SIZE");
  i.CLASS = r.Text("CLASS");
  i.SUPPLIER = r.Text("SUPPLIER");
  i.UNITPRICE = r.Number("UNITPRICE");
  i.BASTOCK = r.Number("BASTOCK");
  i.ROP = r.Number("ROP");
  i.ROQ = r.Number("ROQ");
  i.PKG = r.Number("PKG");
  i.RECVD = r.Number("RECVD");
  i.ONHAND = r.Number("ONHAND");
  i.PRTFLAG = r.Logical("PRTFLAG");
  // One unreadable field rejects the whole item, so no label is made from a half-read record.
  if (!r.status().ok()) return r.status();
  return i;
}

std::string PriceText(const LabelItem& item) { return item.UNITPRICE.ToFixed(2); }

Decimal CopyCount(CopyRule rule, const Decimal& fixed, const LabelItem& item) {
  const auto at_least_one = [](const Decimal& n) {
    // Only counts of zero or less become 1. A count of 0.5 stays, and gives 1 label on the
    // dot-matrix printer but none on the laser.
    return n.Sign() > 0 ? n : Decimal(1);
  };
  switch (rule) {
    case CopyRule::kLastShipment:
      return at_least_one(item.RECVD);
    case CopyRule::kOnHand:
      return at_least_one(item.ONHAND);
    case CopyRule::kFixed:
      break;
  }
  return fixed;
}

int64_t DotMatrixLabels(const Decimal& count) {
  // Rounding up matches counting down: 1.5, then 0.5, makes 2 labels.
  return count.Sign() > 0 ? count.Ceil().ToInt64() : 0;
}

int64_t LaserLabels(const Decimal& count) {
  // Rounding down matches counting up: 1 is within 1.5 and 2 is not, so 1 label.
  return count.Sign() > 0 ? count.Floor().ToInt64() : 0;
}

}  // namespace vantor::labels
