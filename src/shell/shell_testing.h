// Test fixture of the shell: the program over a headless terminal in a
// fresh temporary data directory, driven by a key script, with every
// screen it showed while waiting for a key kept for inspection.
#ifndef VANTOR_SHELL_SHELL_TESTING_H_
#define VANTOR_SHELL_SHELL_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/app_testing.h"
#include "data/files.h"
#include "data/mkdbf.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "testutil/status_testing.h"

namespace vantor::shell {

class ShellTest : public core::testing::AppTest {
 protected:
  // Key scripts start with two time-outs: the title screen's wait and the
  // end of the type-ahead cleared before the main menu.
  static constexpr const char* kPastTitle = "TIMEOUT TIMEOUT ";

  void SetUp() override {
    MakeApp();
    // Most tests start in a shop whose first location is set up: the
    // inventory of SL1 (the location the first start lists) is there.
    // Tests of the very first start remove it.
    MakeInventory("SL1");
  }

  data::DataDir where() const {
    data::DataDir w;
    w.dir = dir().string();
    return w;
  }

  // An empty inventory of the current layout for location `loc`.
  void MakeInventory(std::string_view loc) {
    ASSERT_OK(data::MKDBF(where(), data::Layout::kInv, std::string(loc) + "INV.DBF"));
  }

  // Opens table `name` of the data directory, runs `edit` on it and closes
  // it.
  void EditTable(std::string_view name, const std::function<void(table::Table&)>& edit) {
    auto t = table::Table::Open((dir() / name).string());
    ASSERT_OK(t.status());
    edit(**t);
    ASSERT_OK((*t)->Close());
  }

  // Field `field` of record `recno` of table `name` (see FieldText).
  std::string FieldOf(std::string_view name, int64_t recno, std::string_view field) {
    return core::testing::FieldText((dir() / name).string(), recno, field);
  }

  int64_t RecordsOf(std::string_view name) {
    auto t = table::Table::Open((dir() / name).string());
    if (!t.ok()) return -1;
    const int64_t n = (*t)->RecCount();
    (void)(*t)->Close();
    return n;
  }
};

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_SHELL_TESTING_H_
