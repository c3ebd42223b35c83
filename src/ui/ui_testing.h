// A headless App for the toolkit's tests: a fake clock pinned at
// 2024-01-15 09:00, a headless screen and a fresh data directory removed
// afterwards, plus readers for what the screen showed while a procedure
// waited for a key.
#ifndef VANTOR_UI_UI_TESTING_H_
#define VANTOR_UI_UI_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"
#include "core/app_testing.h"
#include "platform/term/headless.h"
#include "testutil/scratch_dir_testing.h"

namespace vantor::ui {

// Where a MAKEBOX(top, left, bottom, right, ...) call put its box, read
// back from the outer frame's corners.
struct BoxArgs {
  int top, left, bottom, right;
  friend bool operator==(const BoxArgs&, const BoxArgs&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const BoxArgs& b) {
  return os << "MAKEBOX(" << b.top << ", " << b.left << ", " << b.bottom << ", "
            << b.right << ")";
}

struct UiFixture {
  UiFixture()
      : dir(scratch.path()),
        app(core::testing::NewApp(dir, backend, *value::Date::FromYmd(2024, 1, 15))) {}

  void Keys(std::string_view script) { core::testing::TypeKeys(*backend, script); }

  // The screen last presented (while the procedure waited for a key).
  const term::Grid& frame() const { return backend->frame(); }
  uint8_t Ch(int row, int col) const { return frame().at(row, col).ch; }
  uint8_t AttrAt(int row, int col) const { return frame().at(row, col).attr; }
  // Exactly n characters (code page 437 bytes) of the presented screen.
  std::string Cells(int row, int col, int n) const {
    return core::testing::Cells(frame(), row, col, n);
  }

  // The MAKEBOX arguments of the first box on the presented screen: its
  // outer top-left corner is the first 0xDA (scanning rows, then columns),
  // the left edge runs down to 0xC0 and the bottom edge right to 0xD9 or
  // the screen's edge (the top edge may carry a title).
  std::optional<BoxArgs> FindBox() const {
    for (int r = 0; r < term::kRows; ++r) {
      for (int c = 0; c < term::kCols; ++c) {
        if (Ch(r, c) != 0xDA) continue;
        int bottom = r + 1;
        while (bottom < term::kRows && Ch(bottom, c) == 0xB3) ++bottom;
        if (bottom >= term::kRows || Ch(bottom, c) != 0xC0) return std::nullopt;
        int right = c + 1;
        while (right < term::kCols && Ch(bottom, right) == 0xC4) ++right;
        // A box against the right edge has its outer corner off the screen.
        if (right < term::kCols && Ch(bottom, right) != 0xD9) return std::nullopt;
        return BoxArgs{r, c + 1, bottom - 1, right - 1};
      }
    }
    return std::nullopt;
  }

  vantor::testing::ScratchDir scratch;
  std::filesystem::path dir;
  core::testing::RecordingBackend* backend;
  std::unique_ptr<core::App> app;
};

}  // namespace vantor::ui

#endif  // VANTOR_UI_UI_TESTING_H_
