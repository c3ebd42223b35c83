#include "ui/printed_report.h"

#include "platform/device/print_channel.h"
#include "platform/term/key.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"

namespace vantor::ui {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr size_t kFlushAt = 64 * 1024;

// Sends the lines of every chunk, each begun with CR LF, gathered into
// large writes; stops before an item chunk when Escape is waiting (it is
// taken from the keyboard then) or at the first failure.
Status PrintChunks(App& app, const Report& report, const PrintOptions& options,
                   bool* cancelled) {
  device::PrintChannel& printer = *app.printer();
  std::string pending;
  for (const Chunk& c : report.chunks()) {
    if (c.item && app.keyboard().Peek() == term::key::kEscape) {
      (void)app.keyboard().Poll();
      *cancelled = true;
      pending.append(options.cancelled);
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
      if (rest.starts_with(kCrLf)) rest.remove_prefix(2);
      const size_t end = rest.find(kCrLf);
      out.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
  }
  return out;
}

bool CompressedOk(App& app) {
  if (app.PRFILE || !app.XP_COMPRES.empty()) return true;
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
  if (s.ok()) s = PrintChunks(app, report, options, &cancelled);
  if (s.ok() && options.reset) s = PR_RESET(app);
  if (s.ok() && (cancelled || options.eject_at_end)) s = printer.Eject();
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
