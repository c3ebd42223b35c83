// What the labels print of an inventory item, and how many labels an item
// gets.
#ifndef VANTOR_LABELS_ITEMS_H_
#define VANTOR_LABELS_ITEMS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"

namespace vantor::labels {

using value::Decimal;

// The fields of one item as stored (texts padded to their widths), its
// texts made safe to send to a printer (see Printable).
struct LabelItem {
  std::string PLU, PROD, SIZE, CLASS, SUPPLIER;
  Decimal UNITPRICE, BASTOCK, ROP, ROQ, PKG, RECVD, ONHAND;
  bool PRTFLAG = false;
};

// `text` with every byte below 32 and 127 replaced by "?": item texts can
// come from imported files and must not carry printer commands.
std::string Printable(std::string_view text);

// The current record of `area` (an inventory).
Result<LabelItem> ReadItem(const workarea::Area& area);

// The price as labels print it: two decimals, no leading blanks.
std::string PriceText(const LabelItem& item);

// Where the number of labels per item comes from.
enum class CopyRule {
  kFixed,         // the count entered
  kLastShipment,  // RECVD
  kOnHand,        // ONHAND
};

// The copy count of `item`: RECVD or ONHAND, 1 when not above 0, or
// `fixed`.
Decimal CopyCount(CopyRule rule, const Decimal& fixed, const LabelItem& item);

// The labels a count gives on the dot-matrix printer, which counts the
// remainder down while it is above 0 (2.5 gives 3).
int64_t DotMatrixLabels(const Decimal& count);
// The labels a count gives on the laser printer, which numbers them up
// while the number does not exceed the count (2.5 gives 2).
int64_t LaserLabels(const Decimal& count);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_ITEMS_H_
