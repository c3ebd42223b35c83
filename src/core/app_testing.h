// For tests that drive the whole program: the App over a headless terminal
// whose fake clock is pinned to one moment, in a scratch data directory,
// typed at from a key script, with the screen kept at every key wait, and
// the look-ups tests make over those screens.
#ifndef VANTOR_CORE_APP_TESTING_H_
#define VANTOR_CORE_APP_TESTING_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/table/table.h"
#include "platform/term/headless.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::core::testing {

// The day the shop's tests run on unless they pick another, and the time
// of day every test clock stands at: 09:00:00.
inline value::Date ShopDay() { return *value::Date::FromYmd(2026, 3, 2); }
inline constexpr int64_t kNineAm = 9 * 3600;

// A headless backend that keeps the screen as it was at each key wait
// (`waits`, time-outs and the end of the script included) and at each key
// actually read (`screens`: screens[n] is what the user saw when pressing
// key n).
class RecordingBackend : public term::HeadlessBackend {
 public:
  explicit RecordingBackend(term::FakeClock& clock) : HeadlessBackend(clock) {}
  std::optional<term::Key> ReadKey(int64_t timeout_ms) override {
    waits.push_back(frame());
    std::optional<term::Key> k = HeadlessBackend::ReadKey(timeout_ms);
    if (k && *k != term::key::kEof) screens.push_back(frame());
    return k;
  }
  std::vector<term::Grid> waits;
  std::vector<term::Grid> screens;
};

// The program over a new RecordingBackend, its clock at `day`, `seconds`
// past midnight, its data in `dir`; `backend` is set to the backend the
// App owns.
inline std::unique_ptr<App> NewApp(const std::filesystem::path& dir,
                                   RecordingBackend*& backend,
                                   value::Date day = ShopDay(),
                                   int64_t seconds = kNineAm) {
  auto clock = std::make_unique<term::FakeClock>(day, seconds);
  auto b = std::make_unique<RecordingBackend>(*clock);
  backend = b.get();
  return std::make_unique<App>(std::move(b), std::move(clock), dir);
}

// Queues the keys of `script`; a script that does not parse fails the test.
inline void TypeKeys(term::HeadlessBackend& backend, std::string_view script) {
  ASSERT_OK(backend.AddKeys(script));
}

// Text of `len` cells of row `row` from column `col`, as code page 437.
inline std::string Cells(const term::Grid& g, int row, int col, int len) {
  std::string s;
  for (int c = col; c < col + len; ++c) s += static_cast<char>(g.at(row, c).ch);
  return s;
}
// Whether `text` (UTF-8) is anywhere on screen `g`.
inline bool Shows(const term::Grid& g, std::string_view text) {
  return g.ToString().find(text) != std::string::npos;
}

using GridPredicate = std::function<bool(const term::Grid&)>;

// The first of `grids` for which `pred` holds; null when none does.
inline const term::Grid* FirstWhere(const std::vector<term::Grid>& grids,
                                    const GridPredicate& pred) {
  for (const term::Grid& g : grids) {
    if (pred(g)) return &g;
  }
  return nullptr;
}
// The last of `grids` for which `pred` holds; null when none does.
inline const term::Grid* LastWhere(const std::vector<term::Grid>& grids,
                                   const GridPredicate& pred) {
  for (auto it = grids.rbegin(); it != grids.rend(); ++it) {
    if (pred(*it)) return &*it;
  }
  return nullptr;
}

// Field `field` of record `recno` of the table at `path`, as one text: C
// and M trimmed on the right, L as "T"/"F", N in its shortest form, D as
// YYYYMMDD; "<no record>" past the end, "<...>" with the error otherwise.
inline std::string FieldText(const std::string& path, int64_t recno,
                             std::string_view field) {
  auto t = table::Table::Open(path);
  if (!t.ok()) return "<" + t.status().ToString() + ">";
  std::string out = "<no record>";
  if ((*t)->GoTo(recno).ok() && !(*t)->Eof()) {
    auto v = (*t)->Get(field);
    if (!v.ok()) {
      out = "<" + v.status().ToString() + ">";
    } else if (v->IsText()) {
      out = value::TrimRight(v->text());
    } else if (v->type() == value::Type::kLogical) {
      out = v->logical() ? "T" : "F";
    } else if (v->type() == value::Type::kNumeric) {
      out = v->number().ToString();
    } else {
      out = v->date().DTOS();
    }
  }
  (void)(*t)->Close();
  return out;
}

// A test over the whole program in a scratch data directory. The App is
// made by MakeApp(), which fixtures call when they are ready for it.
class AppTest : public ::testing::Test {
 protected:
  // The data directory is the scratch folder itself, or, given
  // `data_subdir`, a folder of that name made inside it (so that tests can
  // put files beside it). The clock of every App made stands at `day`.
  explicit AppTest(const std::string& data_subdir = "", value::Date day = ShopDay())
      : dir_(data_subdir.empty() ? std::filesystem::path(scratch_.path())
                                 : std::filesystem::path(scratch_.path()) / data_subdir),
        day_(day) {
    if (!data_subdir.empty()) std::filesystem::create_directory(dir_);
  }

  // A new App over the same directory (the program started again); the
  // one before is gone first.
  void MakeApp() {
    app_.reset();
    app_ = NewApp(dir_, backend_, day_);
  }

  App& app() { return *app_; }
  RecordingBackend& screen() { return *backend_; }
  // The data directory, and the scratch folder holding it.
  const std::filesystem::path& dir() const { return dir_; }
  const vantor::testing::ScratchDir& scratch() const { return scratch_; }

  void Type(std::string_view script) { TypeKeys(*backend_, script); }

  // Whether some screen shown at a key wait holds `text` (UTF-8).
  bool Shown(std::string_view text) const { return WaitShowing(text) != nullptr; }
  // How many key waits showed `text`.
  int TimesShown(std::string_view text) const {
    int n = 0;
    for (const term::Grid& g : backend_->waits) n += Shows(g, text) ? 1 : 0;
    return n;
  }
  // The first screen shown at a key wait holding `text`; null when none.
  const term::Grid* WaitShowing(std::string_view text) const {
    return FindWait([text](const term::Grid& g) { return Shows(g, text); });
  }
  // The first / last screen shown at a key wait for which `pred` holds;
  // null when none was.
  const term::Grid* FindWait(const GridPredicate& pred) const {
    return FirstWhere(backend_->waits, pred);
  }
  const term::Grid* FindLastWait(const GridPredicate& pred) const {
    return LastWhere(backend_->waits, pred);
  }

  static std::string Cells(const term::Grid& g, int row, int col, int len) {
    return core::testing::Cells(g, row, col, len);
  }

 private:
  vantor::testing::ScratchDir scratch_;
  std::filesystem::path dir_;
  value::Date day_;
  std::unique_ptr<App> app_;
  RecordingBackend* backend_ = nullptr;
};

}  // namespace vantor::core::testing

#endif  // VANTOR_CORE_APP_TESTING_H_
