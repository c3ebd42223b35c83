// The item buffer's copies to and from the current record of the selected
// work area, and the year-to-date figures derived from the price levels.
// Failures are returned; the screens decide whether to retry.
#ifndef VANTOR_INVENTORY_ITEM_BUFFER_H_
#define VANTOR_INVENTORY_ITEM_BUFFER_H_

#include "core/app.h"
#include "core/item_buffer.h"
#include "platform/base/status.h"
#include "platform/value/decimal.h"

namespace vantor::inventory {

using core::App;

// "INITIAL": texts to blanks of their width, numbers 0, dates blank,
// logicals false, XNOTES "".
void ClearBuffer(App& app);
// "RETRIEVE": every buffered field from the current record (not NOTES).
Status RetrieveBuffer(App& app);
// "REPLACE" without FIXYTD: XPKG 0 becomes 1 first; every buffered field is
// written back except BKORDER, YTDTOTAL and YTDGROSS; ADJCOST gets
// XUNITCOST when XADJCOST is 0.
Status ReplaceBuffer(App& app);
// Switches the mark (PRTFLAG) of the current record over; the new mark.
Result<bool> ToggleMark(App& app);
// FIXYTD's work: commits the table (the record synced to disk; the index
// files follow when it is closed), then clears PRICE2..PRICE7 where YTDn
// is 0.
Status FixYtd(App& app);

using core::BufferTotals;  // the totals of the buffer's seven levels
using core::YtdTotals;
// The totals of the seven levels of the current record.
Result<YtdTotals> RecordTotals(App& app);
// Writes RecordTotals into YTDTOTAL and YTDGROSS of the current record.
Result<YtdTotals> StoreTotals(App& app);
// The sum of JANACT..DECACT of the current record / of the buffer.
Result<value::Decimal> MonthlyActualSum(App& app);
value::Decimal BufferMonthlySum(const App& app);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_ITEM_BUFFER_H_
