#include "core/app.h"

#include <optional>
#include <utility>

#include "platform/device/device_settings.h"

namespace vantor::core {

App::App(std::unique_ptr<term::Backend> backend, std::unique_ptr<term::Clock> clock,
         std::filesystem::path data_dir)
    : clock_(std::move(clock)),
      backend_(std::move(backend)),
      data_dir_(std::move(data_dir)),
      keyboard_(*backend_, *clock_, [this] { backend_->Present(grid_); }),
      ui_(grid_, keyboard_, colour_, *backend_, *clock_),
      table_hooks_{
          .damaged = [this](const std::string& path,
                            const Status& damage) { return AnswerDamage(path, damage); },
          .warned = [this](
                        const std::string&,
                        const std::vector<std::string>& notes) { ShowTableNotes(notes); },
      },
      areas_({.hooks = table_hooks_}) {}

bool App::StartDevices() {
  std::optional<device::DeviceSettings> settings;
  const Outcome outcome = Retrying(
      "Cannot read the printer and drive settings",
      Keeping(settings, [&] { return device::LoadDeviceSettings(data_dir_); }), true);
  if (outcome == Outcome::kQuit) return false;
  if (outcome == Outcome::kDefault) settings = device::BuiltInDeviceSettings(data_dir_);
  printer_ = std::make_unique<device::PrintChannel>(std::move(*settings));
  printer_->set_job_context([this] {
    device::JobContext context;
    context.started = device::JobTime{clock_->Today(), clock_->SecondsOfDay()};
    context.compressed = XP_COMPRES;
    context.reset = XP_RESET;
    return context;
  });
  return true;
}

App::Outcome App::Retrying(std::string_view what, const std::function<Status()>& op,
                           bool offer_default) {
  for (;;) {
    const Status s = op();
    if (s.ok()) return Outcome::kDone;
    // Quit was chosen in the damaged-table box already.
    if (s.IsDamaged() && quitting_) return Outcome::kQuit;
    switch (ShowError(what, s, {.retry = true, .use_default = offer_default})) {
      case widgets::ErrorChoice::kRetry:
        continue;
      case widgets::ErrorChoice::kDefault:
        return Outcome::kDefault;
      case widgets::ErrorChoice::kQuit:
        return Outcome::kQuit;
      case widgets::ErrorChoice::kReadOnly:
      case widgets::ErrorChoice::kRepair:
      case widgets::ErrorChoice::kGoOn:
        return Outcome::kDefault;  // not offered here
    }
  }
}

bool App::RetryOrSkip(std::string_view what, const std::function<Status()>& op) {
  return Retrying(what, op, true) == Outcome::kDone;
}

Status App::SetColour(std::string_view text) {
  Result<term::ColourSetting> parsed = term::ColourSetting::Parse(text, colour_);
  if (!parsed.ok()) return parsed.status();
  // Assigned only after a successful parse, so bad text leaves the old colours.
  colour_ = *parsed;
  return Status::Ok();
}

widgets::ErrorChoice App::ShowError(std::string_view what, const Status& status,
                                    const widgets::ErrorBoxOptions& options) {
  const widgets::ErrorChoice choice =
      widgets::ShowErrorBox(ui_, what, status.message(), options);
  if (choice == widgets::ErrorChoice::kQuit) quitting_ = true;
  return choice;
}

table::DamageAnswer App::AnswerDamage(const std::string& path, const Status& damage) {
  if (read_only_tables_.contains(path)) return table::DamageAnswer::kReadOnly;
  switch (ShowError("Damaged table (Repair keeps a copy of it)", damage,
                    {.read_only = true, .repair = true})) {
    case widgets::ErrorChoice::kReadOnly:
      read_only_tables_.insert(path);
      return table::DamageAnswer::kReadOnly;
    case widgets::ErrorChoice::kRepair:
      return table::DamageAnswer::kRepair;
    default:
      return table::DamageAnswer::kRefuse;  // Quit: the program is ending
  }
}

void App::ShowTableNotes(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) {
    if (!shown_notes_.insert(note).second) continue;
    (void)widgets::ShowErrorBox(ui_, "Please note", note, {.go_on = true, .quit = false});
  }
}

}  // namespace vantor::core
