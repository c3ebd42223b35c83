/*
 * Tests the key procedures by their effect on the keyboard buffer, the screen and the access
 * rules. A procedure is called directly or through a binding, then Pushed drains the buffer to
 * show what it left there. Each case builds its own UiFixture, so keys, bindings and the insert
 * state cannot carry over from one to the next.
 */
#include "ui/keys.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

// Polls until kNone, which empties the buffer; a second call would find nothing.
std::vector<term::Key> Pushed(core::App& app) {
  std::vector<term::Key> out;
  for (term::Key k = app.keyboard().Poll(); k != term::key::kNone;
       k = app.keyboard().Poll()) {
    out.push_back(k);
  }
  return out;
}

TEST(KeysTest, EachProcedurePushesItsKeys) {
  using namespace term::key;
  struct Case {
    const char* name;
    void (*procedure)(core::App&);
    std::vector<term::Key> want;
  };
  const Case kCases[] = {
      {"RDEXIT2", RDEXIT2, {kPgDn}}, {"KEYS1", KEYS1, {kHome}},
      {"CTRL_W", CTRL_W, {kCtrlW}},  {"CTRL_Y", CTRL_Y, {kCtrlY, kHome}},
      {"CTRL_B", CTRL_B, {kCtrlB}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    c.procedure(*f.app);
    EXPECT_EQ(Pushed(*f.app), c.want);
  }
}

TEST(KeysTest, RdexitUnbindsArrowsAndRepeatsTheKey) {
  for (term::Key arrow : {term::key::kDown, term::key::kUp}) {
    SCOPED_TRACE(term::KeyName(arrow));
    UiFixture f;
    term::Keyboard& kb = f.app->keyboard();
    kb.Bind(term::key::kUp, KeyHandler(*f.app, RDEXIT));
    kb.Bind(term::key::kDown, KeyHandler(*f.app, RDEXIT));
    f.backend->AddKey(arrow);
    // RDEXIT repeats the last key taken, so the arrow must be read from the buffer before the
    // binding runs; this also leaves the buffer empty for the check of what was pushed.
    ASSERT_EQ(kb.Inkey(0), arrow);
    EXPECT_TRUE(kb.RunBinding(arrow, "T_BRWS", 0, "QTY"));
    EXPECT_FALSE(kb.Binding(term::key::kUp));
    EXPECT_FALSE(kb.Binding(term::key::kDown));
    EXPECT_EQ(Pushed(*f.app), (std::vector<term::Key>{term::key::kEnter, arrow}));
  }
}

TEST(KeysTest, TogInsertShowsTheMark) {
  UiFixture f;
  // A setting that differs from the mark's own colours, so finding it unchanged afterwards shows
  // that TOG_INSERT put it back.
  ASSERT_OK(f.app->SetColour("N/W,W/N"));
  f.app->ui().insert = false;
  EXPECT_EQ(TOG_INSERT(*f.app), 0);
  EXPECT_TRUE(f.app->ui().insert);
  EXPECT_EQ(f.app->grid().RowText(0), std::string(60, ' ') + "Ins");
  EXPECT_EQ(f.app->grid().at(0, 60).attr, 0x17);  // C1 on colour
  EXPECT_EQ(f.app->colour().text(), "N/W,W/N");
  TOG_INSERT(*f.app);
  EXPECT_FALSE(f.app->ui().insert);
  // The mark is overwritten with three blanks, and RowText leaves out trailing blanks, so the row
  // reads as empty.
  EXPECT_EQ(f.app->grid().RowText(0), "");
  f.app->CM = false;
  TOG_INSERT(*f.app);
  EXPECT_EQ(f.app->grid().at(0, 60).attr, 0x07);
}

TEST(KeysTest, IsDataByAccessLevel) {
  struct Case {
    int level;
    term::Key key;
    bool want;
  };
  // Pairs on both sides of the limits: 248 passes and 249 fails, blank (32) passes and 31 fails.
  // 219 and ";" lie inside the range but are refused.
  const Case kCases[] = {
      {3, 'a', true},
      {3, ' ', true},
      {2, '7', true},
      {3, 248, true},
      {3, 249, false},
      {3, 31, false},
      {3, 219, false},
      {2, ';', false},
      {3, term::key::kUp, false},
      {3, term::key::kEnter, false},
      {1, 'a', false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.level << " " << c.key);
    UiFixture f;
    f.app->XPRV = c.level;
    // With the flag already false, the level 1 refusal is silent, so no case here waits for a key.
    bool noedit = false;
    EXPECT_EQ(ISDATA(*f.app, c.key, noedit), c.want);
    EXPECT_EQ(f.backend->presents(), 0);  // no message
  }
}

TEST(KeysTest, BrowseOnlyRefusalShowsOnce) {
  UiFixture f;
  f.app->XPRV = 1;
  bool noedit = true;
  f.Keys("Enter");
  EXPECT_FALSE(ISDATA(*f.app, 'a', noedit));
  EXPECT_FALSE(noedit);
  EXPECT_NE(f.backend->Screen().find("Sorry - You Have Browse Priviledges Only"),
            std::string::npos);
  // The count is taken after the first refusal, so the message's own screen updates do not matter;
  // the second refusal must add none.
  const int presents = f.backend->presents();
  EXPECT_FALSE(ISDATA(*f.app, 'b', noedit));
  EXPECT_EQ(f.backend->presents(), presents);
}

}  // namespace
}  // namespace vantor::ui
