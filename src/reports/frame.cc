#include "reports/frame.h"

#include "platform/term/key.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"

namespace vantor::reports {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr size_t kFlushAt = 64 * 1024;

// Sends the lines of every chunk, each begun with CR LF, gathered into
// large writes; stops before an item chunk when Escape is waiting (it is
// taken from the keyboard then) or at the first failure.
Status PrintChunks(App& app, const Report& report, bool* cancelled) {
  device::PrintChannel& printer = *app.printer();
  std::string pending;
  for (const Chunk& c : report.chunks()) {
    if (c.item && app.keyboard().Peek() == term::key::kEscape) {
      (void)app.keyboard().Poll();
      *cancelled = true;
      pending.append(kCrLf).append(kCrLf).append("PRINTOUT CANCELLED BY USER");
      break;
    }
    pending.append(c.bytes);
    if (pending.size() >= kFlushAt) {
      VANTOR_RETURN_IF_ERROR(printer.Print(pending));
      pending.clear();
    }
  }
  return printer.Print(pending);
}

}  // namespace

Chunk& Report::Current(bool item) {
  if (chunks_.empty()) chunks_.push_back({item, {}});
  return chunks_.back();
}

std::vector<std::string> Report::AllLines() const {
  std::vector<std::string> out;
  for (const Chunk& c : chunks_) {
    std::string_view rest = c.bytes;
    while (!rest.empty()) {
      rest.remove_prefix(2);  // the CR LF
      const size_t end = rest.find("\r\n");
      out.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
  }
  return out;
}

std::vector<std::string> MarkedReminder(std::string_view second) {
  return {"Reminder - Only Marked Items Are Included", std::string(second),
          "Command To Mark Some Or All Of The Items", "In Your Inventory. Press ESCAPE To Cancel",
          "Or Any Other Key To Continue."};
}

bool Remind(App& app, const std::vector<std::string>& lines) {
  ui::MSG(app, lines);
  return !ui::Escaped(app);
}

bool PrinterOk(App& app) {
  return ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?");
}

bool CompressedOk(App& app) {
  if (app.PRFILE || !app.XP_COMPRES.empty()) return true;
  return Remind(app, {"Please Set Printer To Compressed Print", "Or Press ESCAPE To Cancel"});
}

bool Print(App& app, const Report& report, const PrintOptions& options) {
  if (app.printer() == nullptr) return false;
  device::PrintChannel& printer = *app.printer();
  ui::PLSWAIT(app, true, options.wait);
  const bool console = printer.console();
  printer.set_console(false);
  bool cancelled = false;
  Status s = printer.SetPrinter(true);
  if (s.ok() && options.wide) s = ui::PR_COMPRES(app);
  if (s.ok()) s = PrintChunks(app, report, &cancelled);
  if (s.ok() && options.reset) s = ui::PR_RESET(app);
  if (s.ok()) s = printer.Eject();
  const Status off = printer.SetPrinter(false);
  if (s.ok()) s = off;
  printer.set_console(console);
  ui::PLSWAIT(app, false);
  if (!s.ok()) {
    (void)app.ShowError("Cannot print the report", s, {});
    return false;
  }
  return !cancelled;
}

}  // namespace vantor::reports
