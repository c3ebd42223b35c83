/*
 * Builds a pick list from a directory listing. CHOOSEFL has the pattern split into folder and
 * mask, lists the matching files, formats a line for each and runs a ListPicker inside a box that
 * is taken down afterwards. Entries and lines keep the same order, so the picked number leads back
 * to the file. A folder that cannot be resolved or listed counts as having no files and ends in
 * the same message.
 */
#include "ui/file_chooser.h"

#include <algorithm>
#include <vector>

#include "platform/device/device_settings.h"
#include "platform/device/file_services.h"
#include "platform/value/text.h"
#include "platform/widgets/picker.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/message.h"

namespace vantor::ui {
namespace {

// The size as the picture "  ##,###,###  " shows it: two blanks, eight
// digit places with the thousands commas (blank ahead of the number),
// two blanks; asterisks when it does not fit.
std::string SizeColumn(uint64_t size) {
  const std::string tmpl = "##,###,###";
  std::string digits = std::to_string(size);
  std::string out(tmpl.size(), ' ');
  // Eight places hold sizes up to 99,999,999; from 100,000,000 on the column reads "**,***,***".
  if (digits.size() > 8) {
    for (size_t i = 0; i < tmpl.size(); ++i) out[i] = tmpl[i] == ',' ? ',' : '*';
    return "  " + out + "  ";
  }
  int d = static_cast<int>(digits.size()) - 1;
  // Fills from the right and stops when the digits run out, so no comma stands ahead of the
  // number: 1234 places 4, 3, 2, the comma and 1.
  for (int i = static_cast<int>(tmpl.size()) - 1; i >= 0 && d >= 0; --i) {
    out[static_cast<size_t>(i)] =
        tmpl[static_cast<size_t>(i)] == ',' ? ',' : digits[static_cast<size_t>(d--)];
  }
  return "  " + out + "  ";
}

// The folder and bare pattern of a chooser pattern: "A:*.*" looks on
// drive A:, a path in its own folder, anything else in the data directory.
Result<std::pair<std::filesystem::path, std::string>> Where(App& app,
                                                            std::string_view pattern) {
  if (pattern.size() >= 2 && pattern[1] == ':') {
    const device::DeviceSettings settings =
        app.printer() ? app.printer()->settings()
                      : device::BuiltInDeviceSettings(app.data_dir());
    Result<std::filesystem::path> dir = settings.Drive(pattern.substr(0, 2));
    if (!dir.ok()) return dir.status();
    std::string rest(pattern.substr(2));
    return std::make_pair(*dir, rest.empty() ? std::string("*.*") : rest);
  }
  // A path ("/home/shop/till/PLU_Z*.*"): its own folder, as typed.
  if (const size_t slash = pattern.rfind('/'); slash != std::string_view::npos) {
    // The slash stays with the folder, so "/X.TXT" splits into "/" and "X.TXT" and not into an
    // empty path.
    return std::make_pair(
        std::filesystem::path(std::string(pattern.substr(0, slash + 1))),
        std::string(pattern.substr(slash + 1)));
  }
  return std::make_pair(app.data_dir(), std::string(pattern));
}

std::vector<device::DirEntry> Matching(App& app, std::string_view pattern) {
  auto where = Where(app, pattern);
  if (!where.ok()) return {};
  Result<std::vector<device::DirEntry>> files =
      device::ListFiles(where->first, where->second);
  return files.ok() ? *files : std::vector<device::DirEntry>{};
}

std::string Line(App& app, const device::DirEntry& file, bool wide) {
  std::string line = value::PadRight(file.name, 12);
  if (wide) {
    line += SizeColumn(file.size) + value::DTOC(file.date, app.ui().century) + "  " +
            value::Left(file.time, 5);
  }
  return line;
}

}  // namespace

std::string CHOOSEFL(App& app, std::string_view pattern, int top, int left, int bottom,
                     std::string_view /*colour*/, bool wide, std::string_view title) {
  return CHOOSEFL(app, pattern, FileFilter(), top, left, bottom, wide, title);
}

std::string CHOOSEFL(App& app, std::string_view pattern, const FileFilter& keep, int top,
                     int left, int bottom, bool wide, std::string_view title) {
  const std::string mask =
      value::AllTrim(pattern).empty() ? "*.*" : value::AllTrim(pattern);
  if (top < 0 || top > 20) top = 6;
  left = std::min(left, wide ? 38 : 67);
  // Tested against the corrected top: top 21 with bottom 22 becomes 6 and 22.
  if (bottom < top + 2 || bottom > 24) bottom = 20;

  const bool was_picking = app.PICKFL;
  // Both ways out put back the former value instead of false, so a chooser opened inside another
  // leaves the flag set.
  app.PICKFL = true;
  std::vector<device::DirEntry> files = Matching(app, mask);
  // An empty FileFilter tests as false; that is how the overload without a filter keeps every
  // file.
  if (keep) {
    std::erase_if(files, [&](const device::DirEntry& f) { return !keep(f.name); });
  }
  if (files.empty()) {
    MSG(app, "Sorry - No Files Found");
    app.PICKFL = was_picking;
    return "";
  }
  const int count = static_cast<int>(files.size());
  // The list fills rows top + 1 to bottom - 1: three files under top 6 give bottom 10 and rows 7
  // to 9.
  if (count < bottom - top) bottom = top + count + 1;
  // A wide line has 12 + 14 + 8 + 2 + 5 = 41 characters with an eight-character date, a narrow one
  // 12; the frame adds a column on either side.
  const int right = wide ? left + 42 : left + 13;

  std::vector<std::string> lines;
  lines.reserve(files.size());
  for (const device::DirEntry& f : files) lines.push_back(Line(app, f, wide));

  const std::string box = MAKEBOX(app, top - 1, left - 1, bottom, right + 1, "N/W");
  if (!title.empty()) {
    if (app.CM) {
      SayIn(app, top - 1, left + 1, title, "w+/w");
    } else {
      Say(app, top - 1, left + 1, title);
    }
  }
  C4(app);
  widgets::ListPicker picker(top + 1, left + 1, bottom - 1, right - 1, std::move(lines));
  const int chosen = picker.Run(app.ui(), "CHOOSEFL", "", 1);
  UNBOX(app, box);
  app.PICKFL = was_picking;
  // Picks count from 1. The name comes from the entry, since the line holds it padded to 12.
  return chosen > 0 ? files[static_cast<size_t>(chosen - 1)].name : "";
}

}  // namespace vantor::ui
