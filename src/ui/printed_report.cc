/*
 * Sends a finished report to the printer channel and handles a cancel on the way. PrintReport
 * switches printing on, sends the control strings around the text and undoes its switches on
 * success and failure alike. Between them PrintParts walks the offsets recorded by the report, so
 * a cancel falls between items and not inside one.
 */
#include "ui/printed_report.h"

#include "platform/device/print_channel.h"
#include "platform/term/key.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"

namespace vantor::ui {
namespace {

constexpr char kCrLf[] = "\r\n";
// Tested only where a part starts, so a write can be larger: with parts at 40000 and 70000,
// nothing goes at the first and 70000 bytes go at the second.
constexpr size_t kFlushAt = 64 * 1024;

// Sends the report in large writes; stops before an item when Escape is
// waiting (it is taken from the keyboard then) or at the first failure.
Status PrintParts(App& app, const Report& report, const PrintOptions& options,
                  bool* cancelled) {
  device::PrintChannel& printer = *app.printer();
  const std::string_view bytes = report.bytes();
  size_t sent = 0;
  for (const Report::Part& p : report.parts()) {
    if (p.item && app.keyboard().Peek() == term::key::kEscape) {
      (void)app.keyboard().Poll();
      *cancelled = true;
      // Items already passed may still be unsent; they go out before the cancel text.
      VANTOR_RETURN_IF_ERROR(printer.Print(bytes.substr(sent, p.start - sent)));
      return printer.Print(options.cancelled);
    }
    if (p.start - sent >= kFlushAt) {
      VANTOR_RETURN_IF_ERROR(printer.Print(bytes.substr(sent, p.start - sent)));
      sent = p.start;
    }
  }
  return printer.Print(bytes.substr(sent));
}

}  // namespace

// Splits at CR LF and keeps other characters, so a form feed stays in its line: "\r\nA\f\r\nB"
// gives "A\f" and "B".
std::vector<std::string> Report::AllLines() const {
  std::vector<std::string> out;
  std::string_view rest = bytes_;
  while (!rest.empty()) {
    if (rest.starts_with(kCrLf)) rest.remove_prefix(2);
    const size_t end = rest.find(kCrLf);
    out.emplace_back(rest.substr(0, end));
    // Stops in front of the next CR LF, which the next round strips; two in a row therefore give
    // an empty line.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  return out;
}

bool CompressedOk(App& app) {
  const device::PrintChannel* printer = app.printer();
  const bool by_itself = printer != nullptr && (printer->to_file() || printer->to_pdf());
  if (app.PRFILE || by_itself || !app.XP_COMPRES.empty()) return true;
  MSG(app, "Please Set Printer To Compressed Print", "Or Press ESCAPE To Cancel");
  return !Escaped(app);
}

bool PrintReport(App& app, const Report& report, const PrintOptions& options) {
  if (app.printer() == nullptr) return false;
  device::PrintChannel& printer = *app.printer();
  PLSWAIT(app, true, options.wait);
  const bool console = printer.console();
  printer.set_console(false);
  bool cancelled = false;
  Status s = printer.SetPrinter(true);
  if (s.ok() && options.wide) s = PR_COMPRES(app);
  if (s.ok()) s = PrintParts(app, report, options, &cancelled);
  if (s.ok() && options.reset) s = PR_RESET(app);
  if (s.ok() && (cancelled || options.eject_at_end)) s = printer.Eject();
  // Runs after a failure too; its own status counts only when nothing failed earlier, so the first
  // error is the one shown.
  const Status off = printer.SetPrinter(false);
  if (s.ok()) s = off;
  printer.set_console(console);
  PLSWAIT(app, false);
  if (!s.ok()) {
    (void)app.ShowError("Cannot print the report", s, {});
    return false;
  }
  return !cancelled;
}

}  // namespace vantor::ui
