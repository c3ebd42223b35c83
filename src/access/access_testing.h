// Test fixture of the access screens: the program over a headless terminal
// in a fresh data directory holding a user list made by the test, driven
// by a key script, with every screen shown at a key wait kept.
#ifndef VANTOR_ACCESS_ACCESS_TESTING_H_
#define VANTOR_ACCESS_ACCESS_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "access/users.h"
#include "core/app_testing.h"
#include "core/password.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::access {

class AccessTest : public core::testing::AppTest {
 public:
  // A user of the list the test starts with.
  struct UserRow {
    std::string name;
    std::string password;  // typed text; stored as a digest unless `clear`
    int level = 3;
    bool clear = false;  // stored in clear, as an earlier version did
  };

 protected:
  void SetUp() override { MakeApp(); }

  // A new App over the same directory (the program started again).
  void MakeApp() {
    AppTest::MakeApp();
    app().XLOC = "SL1";
  }

  // RETAILER.CFG with `users` in this order; ACTIVE `active` in every
  // record; SORTBY "CODE", LOC "SL1", COLMONITOR true, and printer
  // commands in the first record.
  // `old_layout`: the first seven fields only, P_WORD ten wide, as the
  // earliest versions wrote the table.
  void MakeUsers(const std::vector<UserRow>& users, bool active,
                 bool old_layout = false) {
    if (old_layout) {
      std::vector<table::Field> fields(
          data::LayoutFields(data::Layout::kCfg).begin(),
          data::LayoutFields(data::Layout::kCfg).begin() + 7);
      fields[1].width = 10;
      ASSERT_OK(table::Table::Create(UserListPath(), fields));
    } else {
      data::DataDir where;
      where.dir = dir().path();
      ASSERT_OK(data::MKDBF(where, data::Layout::kCfg, "RETAILER.CFG"));
    }
    auto t = table::Table::Open(UserListPath());
    ASSERT_OK(t.status());
    for (const UserRow& u : users) {
      std::string stored = u.password;
      if (!u.clear) {
        Result<std::string> digest = core::MakePasswordDigest(u.password);
        ASSERT_OK(digest.status());
        stored = *digest;
      }
      ASSERT_OK((*t)->AppendBlank());
      ASSERT_OK((*t)->Put("USERNAM", value::Value::Char(u.name)));
      ASSERT_OK((*t)->Put("P_WORD", value::Value::Char(stored)));
      ASSERT_OK((*t)->Put("PRV", value::Value::Number(u.level)));
      ASSERT_OK((*t)->Put("ACTIVE", value::Value::Logical(active)));
      ASSERT_OK((*t)->Put("COLMONITOR", value::Value::Logical(true)));
      ASSERT_OK((*t)->Put("SORTBY", value::Value::Char("CODE")));
      ASSERT_OK((*t)->Put("LOC", value::Value::Char("SL1")));
      if ((*t)->RecNo() == 1 && !old_layout) {
        ASSERT_OK((*t)->Put("P_COMPRESS", value::Value::Char("27,15")));
      }
    }
    ASSERT_OK((*t)->Close());
  }

  // The data directory (the scratch folder itself).
  const testing::ScratchDir& dir() const { return scratch(); }
  // RETAILER.CFG of the data directory.
  std::string UserListPath() const { return dir() / "RETAILER.CFG"; }

  // The users of RETAILER.CFG as they are on disk.
  std::vector<User> Users() {
    auto t = OpenUserList(app());
    EXPECT_TRUE(t.ok()) << t.status().ToString();
    if (!t.ok()) return {};
    Result<std::vector<User>> users = ReadUsers(**t);
    EXPECT_TRUE(users.ok()) << users.status().ToString();
    (void)(*t)->Close();
    return users.ok() ? *users : std::vector<User>{};
  }

  // Field `field` of record `recno` of RETAILER.CFG (see FieldText).
  std::string FieldOf(int64_t recno, std::string_view field) {
    return core::testing::FieldText(UserListPath(), recno, field);
  }

  // Whether the stored password of record `recno` is a digest of `typed`.
  bool DigestOf(int64_t recno, std::string_view typed) {
    const std::string stored = FieldOf(recno, "P_WORD");
    return core::IsPasswordDigest(stored) &&
           core::CheckPassword(typed, stored) == core::PasswordMatch::kYes;
  }
};

}  // namespace vantor::access

#endif  // VANTOR_ACCESS_ACCESS_TESTING_H_
