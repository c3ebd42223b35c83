// What the two printouts of an item (the new item's audit trail and the
// table view's item printout) share: reading the current record's fields
// as printed, the lines both give the item, the notes' width and the print
// job itself.
#ifndef VANTOR_INVENTORY_ITEM_PRINT_H_
#define VANTOR_INVENTORY_ITEM_PRINT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/device/print_channel.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"

namespace vantor::inventory {

// Reads fields of the current record of `area` as the printouts write
// them. The first failure is kept (status()); fields read after it are
// empty, 0, blank.
class PrintedFields {
 public:
  explicit PrintedFields(const workarea::Area& area) : area_(area) {}

  // Texts and memo texts as stored.
  std::string Text(std::string_view field);
  // With the field's decimals, without leading blanks.
  std::string Number(std::string_view field);
  value::Decimal NumberOf(std::string_view field);
  // The short date form, in capitals.
  std::string Date(std::string_view field);
  // "Yes" or "No".
  std::string YesNo(std::string_view field);
  const Status& status() const { return status_; }

 private:
  std::optional<value::Value> Read(std::string_view field);

  const workarea::Area& area_;
  Status status_;
};

// The lines both printouts give the item, from "Item Name....:" to
// "Taxable......:".
void AddItemLines(PrintedFields& f, std::vector<std::string>& out);

// The width the printouts wrap an item's notes at.
inline constexpr int kPrintedNotesWidth = 76;

// Printer output on, the lines, a page eject (unless `eject` is false),
// printer output off (also after a failure, ending the job). The first
// failure is returned.
Status PrintLines(device::PrintChannel& printer, const std::vector<std::string>& lines,
                  bool eject = true);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_ITEM_PRINT_H_
