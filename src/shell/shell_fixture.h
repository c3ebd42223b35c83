// Test fixture of the shell: the program over a headless terminal in a
// fresh temporary data directory, driven by a key script, with every
// screen it showed while waiting for a key kept for inspection.
#ifndef VANTOR_SHELL_SHELL_FIXTURE_H_
#define VANTOR_SHELL_SHELL_FIXTURE_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "data/files.h"
#include "data/mkdbf.h"
#include "platform/table/table.h"
#include "platform/term/headless.h"
#include "platform/value/text.h"
#include "testutil/testutil.h"

namespace vantor::shell {

// A headless backend that keeps the screen as it was at each key wait.
class RecordingBackend : public term::HeadlessBackend {
 public:
  explicit RecordingBackend(term::FakeClock& clock) : HeadlessBackend(clock) {}
  std::optional<term::Key> ReadKey(int64_t timeout_ms) override {
    waits.push_back(frame());
    return HeadlessBackend::ReadKey(timeout_ms);
  }
  std::vector<term::Grid> waits;
};

class ShellTest : public ::testing::Test {
 protected:
  // Key scripts start with two time-outs: the title screen's wait and the
  // end of the type-ahead cleared before the main menu.
  static constexpr const char* kPastTitle = "TIMEOUT TIMEOUT ";

  void SetUp() override {
    char tmpl[] = "/tmp/vantor-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    MakeApp();
    // Most tests start in a shop whose first location is set up: the
    // inventory of SL1 (the location the first start lists) is there.
    // Tests of the very first start remove it.
    MakeInventory("SL1");
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dir_);
  }

  // A new App over the same directory (a second start of the program).
  void MakeApp() {
    app_.reset();
    auto clock =
        std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600);
    auto backend = std::make_unique<RecordingBackend>(*clock);
    backend_ = backend.get();
    app_ = std::make_unique<core::App>(std::move(backend), std::move(clock), dir_);
  }

  core::App& app() { return *app_; }
  RecordingBackend& screen() { return *backend_; }
  const std::filesystem::path& dir() const { return dir_; }
  data::DataDir where() const {
    data::DataDir w;
    w.dir = dir_.string();
    return w;
  }

  void Type(std::string_view script) { ASSERT_OK(backend_->AddKeys(script)); }

  // The first screen shown at a key wait for which `pred` holds; null when
  // none was.
  const term::Grid* FindWait(const std::function<bool(const term::Grid&)>& pred) const {
    for (const term::Grid& g : backend_->waits) {
      if (pred(g)) return &g;
    }
    return nullptr;
  }
  // The last screen shown at a key wait for which `pred` holds.
  const term::Grid* FindLastWait(
      const std::function<bool(const term::Grid&)>& pred) const {
    for (auto it = backend_->waits.rbegin(); it != backend_->waits.rend(); ++it) {
      if (pred(*it)) return &*it;
    }
    return nullptr;
  }

  // Text of `len` cells of row `row` from column `col`, as code page 437.
  static std::string Cells(const term::Grid& g, int row, int col, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c) s += static_cast<char>(g.at(row, c).ch);
    return s;
  }

  // An empty inventory of the current layout for location `loc`.
  void MakeInventory(std::string_view loc) {
    ASSERT_OK(data::MKDBF(where(), data::Layout::kInv, std::string(loc) + "INV.DBF"));
  }

  // Opens table `name` of the data directory, runs `edit` on it and closes
  // it.
  void EditTable(std::string_view name, const std::function<void(table::Table&)>& edit) {
    auto t = table::Table::Open((dir_ / name).string());
    ASSERT_OK(t.status());
    edit(**t);
    ASSERT_OK((*t)->Close());
  }

  // Field `field` of record `recno` of table `name`, C fields trimmed,
  // L as "T"/"F", N as text.
  std::string FieldOf(std::string_view name, int64_t recno, std::string_view field) {
    auto t = table::Table::Open((dir_ / name).string());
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
      }
    }
    (void)(*t)->Close();
    return out;
  }

  int64_t RecordsOf(std::string_view name) {
    auto t = table::Table::Open((dir_ / name).string());
    if (!t.ok()) return -1;
    const int64_t n = (*t)->RecCount();
    (void)(*t)->Close();
    return n;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<core::App> app_;
  RecordingBackend* backend_ = nullptr;
};

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_SHELL_FIXTURE_H_
