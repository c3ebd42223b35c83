#include "platform/widgets/form.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/widgets/widgets_testing.h"
#include "testutil/status_testing.h"

namespace vantor::widgets {
namespace {

using term::key::kDown;
using term::key::kEnter;
using term::key::kEof;
using term::key::kEscape;
using value::Decimal;

// Three text fields "!!!" at rows 5, 6, 7, column 10.
struct ThreeFields {
  std::string a = "OLA", b = "OLB", c = "OLC";
  Form form;
  ThreeFields() {
    form.Say(5, 2, "First").Say(6, 2, "Second").Say(7, 2, "Third");
    form.Add({.row = 5, .col = 10, .var = &a, .name = "A", .picture = "!!!"});
    form.Add({.row = 6, .col = 10, .var = &b, .name = "B", .picture = "!!!"});
    form.Add({.row = 7, .col = 10, .var = &c, .name = "C", .picture = "!!!"});
  }
};

TEST(FormTest, ExitKeysAndWhatTheyKeep) {
  struct Case {
    std::string_view keys;
    term::Key key;  // how it ended
    int field;
    std::string_view a, b, c;
    bool updated;
  };
  const Case kCases[] = {
      {"'x' Enter 'y' Enter 'z' Enter", kEnter, 2, "XLA", "YLB", "ZLC", true},
      {"Enter Enter Enter", kEnter, 2, "OLA", "OLB", "OLC", false},
      {"'x' PgDn", term::key::kPgDn, 0, "XLA", "OLB", "OLC", true},
      {"Enter 'y' Ctrl-W", term::key::kCtrlW, 1, "OLA", "YLB", "OLC", true},
      // Escape drops only the change to the field being edited.
      {"'x' Enter 'y' Esc", kEscape, 1, "XLA", "OLB", "OLC", true},
      {"'x' Esc", kEscape, 0, "OLA", "OLB", "OLC", false},
      // Up on the first field and Down on the last stay where they are.
      {"Up 'x' Enter Enter Down 'z' Enter", kEnter, 2, "XLA", "OLB", "ZLC", true},
      {"Enter Enter Up Up 'x' PgDn", term::key::kPgDn, 0, "XLA", "OLB", "OLC", true},
      {"Down 'y' Up 'x' Down Down 'z' Enter", kEnter, 2, "XLA", "YLB", "ZLC", true},
      // Typing past the end moves on; past the last field it ends the form.
      {"'abcdefghi'", 'i', 2, "ABC", "DEF", "GHI", true},
      // The end of input leaves as Escape does.
      {"'x' Enter 'y'", kEof, 1, "XLA", "OLB", "OLC", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    TestScreen s;
    ThreeFields f;
    s.Keys(c.keys);
    const FormResult r = f.form.Read(s.ctx, "TEST");
    EXPECT_EQ(r.key, c.key) << term::KeyName(r.key);
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.updated, c.updated);
    EXPECT_EQ(f.a, c.a);
    EXPECT_EQ(f.b, c.b);
    EXPECT_EQ(f.c, c.c);
    EXPECT_EQ(s.keyboard.LastKey(), c.key == kEof ? kEof : c.key);
  }
}

TEST(FormTest, ConfirmModeWaitsForEnterAndBellSoundsOnlyWhenOn) {
  struct Case {
    bool confirm, bell;
    std::string_view a, b;
    int bells;
  };
  const Case kCases[] = {
      // 'd' is refused in the full first field, then Enter moves on.
      {true, false, "ABC", "X  ", 0},
      {true, true, "ABC", "X  ", 2},  // field full, then 'd' refused
      // Without confirm 'd' already lands in the second field.
      {false, false, "ABC", "DX ", 0},
      {false, true, "ABC", "DX ", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "confirm " << c.confirm << " bell " << c.bell);
    TestScreen s;
    s.ctx.confirm = c.confirm;
    s.ctx.bell = c.bell;
    std::string a = "   ", b = "   ";
    Form form;
    form.Add({.row = 5, .col = 10, .var = &a, .name = "A", .picture = "!!!"});
    form.Add({.row = 6, .col = 10, .var = &b, .name = "B", .picture = "!!!"});
    s.Keys(c.confirm ? "'abcd' Enter 'x' Enter" : "'abcd' 'x' Enter");
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(s.backend.bells(), c.bells);
  }
}

TEST(FormTest, RangeRefusesChangedValuesWithAMessageOnRowZero) {
  struct Case {
    std::string_view picture;
    std::string_view before;
    Range range;
    std::string_view keys;
    std::string_view message;  // row 0 after the first refusal, "" for none
    std::string_view after;
    int bells;  // one per refusal, one each time the field fills
  };
  const Decimal k9999 = 9999;
  const Case kCases[] = {
      {"9", "1", {1, 3}, "'7' '2'", "Range: 1 - 3", "2", 3},
      {"9", "1", {1, 3}, "'0' Esc", "Range: 1 - 3", "1", 2},
      // An unchanged value outside the range passes.
      {"9", "7", {1, 3}, "Enter", "", "7", 0},
      {"9999.99",
       "5",
       {Decimal::FromScaled(1, 2), k9999},
       "'0' Enter '3' Enter",
       "Range: 0.01 - 9999.00",
       "3",
       1},
      {"99999.99",
       "0",
       {0, Decimal::FromScaled(9999999, 2)},
       "'-10' Enter Ctrl-Y PgDn",
       "Range: 0.00 - 99999.99",
       "0",
       1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    TestScreen s;
    s.ctx.bell = true;
    s.grid.Write(0, 0, "-TO BE DELETED-", 0x17);
    Decimal v = *Decimal::Parse(c.before);
    Form form;
    form.Add({.row = 5,
              .col = 10,
              .var = &v,
              .name = "N",
              .picture = std::string(c.picture),
              .range = c.range});
    s.Keys(c.keys);
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(v, *Decimal::Parse(c.after)) << v.ToString();
    std::vector<std::string> shown;
    for (const term::Grid& g : s.frames) {
      if (g.RowText(0) != "-TO BE DELETED-") shown.push_back(g.RowText(0));
    }
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);  // gone at the next key
      EXPECT_EQ(shown[0], c.message);
    }
    EXPECT_EQ(s.backend.bells(), c.bells);
    EXPECT_EQ(s.grid.RowText(0), "-TO BE DELETED-");  // what was there comes back
  }
}

TEST(FormTest, StatusLineOffRefusesWithoutMessage) {
  TestScreen s;
  s.ctx.status_line = false;
  Decimal v = 1;
  Form form;
  form.Add({.row = 5,
            .col = 10,
            .var = &v,
            .name = "N",
            .picture = "9",
            .range = Range{1, 3}});
  s.Keys("'7' '3'");
  form.Read(s.ctx, "TEST");
  EXPECT_EQ(v, 3);
  for (const term::Grid& g : s.frames) EXPECT_EQ(g.RowText(0), "");
}

TEST(FormTest, InvalidDateIsRefusedAndTheCursorKept) {
  TestScreen s;
  value::Date d;
  Form form;
  form.Add({.row = 5, .col = 10, .var = &d, .name = "PLDATE", .picture = ""});
  s.Keys("'241345' '240214'");
  const FormResult r = form.Read(s.ctx, "TEST");
  EXPECT_EQ(d, *value::Date::FromYmd(2024, 2, 14));
  EXPECT_EQ(r.key, '4');
  ASSERT_GE(s.frames.size(), 8u);
  // The frame waiting for the key after the refusal: message, field still
  // showing what was typed, cursor back on its first position.
  const term::Grid& refused = s.frames[6];
  EXPECT_EQ(refused.RowText(0), "Invalid Date");
  EXPECT_EQ(TestScreen::Cells(refused, 5, 10, 8), "24.13.45");
  EXPECT_EQ(refused.cursor_col(), 10);
  EXPECT_EQ(s.frames[7].RowText(0), "");
}

TEST(FormTest, HandlersGetProcedureLineAndVariable) {
  TestScreen s;
  ThreeFields f;
  std::vector<std::tuple<std::string, int, std::string>> calls;
  s.keyboard.Bind(term::key::kF1, [&](std::string_view p, int line, std::string_view v) {
    calls.emplace_back(p, line, v);
  });
  s.Keys("F1 Enter Enter F1 Esc");
  f.form.Read(s.ctx, "NEWLOC");
  using Call = std::tuple<std::string, int, std::string>;
  EXPECT_EQ(calls, (std::vector<Call>{{"NEWLOC", 0, "A"}, {"NEWLOC", 0, "C"}}));
}

// LOOKUP's paste: the handler empties the variable and pushes Home and a
// code; the field shows the code alone, in either insert mode.
TEST(FormTest, HandlerPasteReplacesTheField) {
  for (const bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert" : "overwrite");
    TestScreen s;
    s.ctx.insert = insert;
    std::string code = "OLD1  ";
    std::string seen;
    Form form;
    form.Add({.row = 5, .col = 10, .var = &code, .name = "XPLU", .picture = "!!!!!!"});
    s.keyboard.Bind(term::key::kF3, [&](std::string_view, int, std::string_view) {
      seen = code;  // what was typed so far is in the variable
      code = "      ";
      s.keyboard.Push(term::key::kHome);
      s.keyboard.PushText("XYZ9");
    });
    s.Keys("End 'a' F3 Enter");
    form.Read(s.ctx, "ADDITEM");
    EXPECT_EQ(seen, "OLD1A ");
    EXPECT_EQ(code, "XYZ9  ");
  }
}

// A handler that leaves the variable alone leaves the typing alone too:
// the field is not reformatted under the cursor, and Escape still drops it.
TEST(FormTest, HandlerLeavesTypingAlone) {
  struct Case {
    std::string_view keys;
    int after;
  };
  const Case kCases[] = {
      {"'12' F1 '3' Enter", 123},
      {"'12' F1 Esc", 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    TestScreen s;
    Decimal n = 7;
    Decimal seen;
    Form form;
    form.Add({.row = 5, .col = 10, .var = &n, .name = "N", .picture = "99999"});
    s.keyboard.Bind(term::key::kF1,
                    [&](std::string_view, int, std::string_view) { seen = n; });
    s.Keys(c.keys);
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(n, c.after);
  }
}

TEST(FormTest, HandlerChangesToOtherFieldsShowAndStay) {
  TestScreen s;
  ThreeFields f;
  s.keyboard.Bind(term::key::kF4,
                  [&](std::string_view, int, std::string_view) { f.b = "NEW"; });
  s.Keys("F4");
  // The frame waiting for the next key already shows the new value.
  s.Keys("Enter Enter Enter");
  f.form.Read(s.ctx, "ADDREC");
  EXPECT_EQ(f.b, "NEW");
  ASSERT_GE(s.frames.size(), 2u);
  EXPECT_EQ(TestScreen::Cells(s.frames[1], 6, 10, 3), "NEW");
}

TEST(FormTest, PushedKeysActAsTyped) {
  TestScreen s;
  ThreeFields f;
  // Enters pushed before the form skip its first fields.
  s.keyboard.Push(kEnter);
  s.keyboard.Push(kEnter);
  s.Keys("'z' Enter");
  f.form.Read(s.ctx, "TEST");
  EXPECT_EQ(f.a, "OLA");
  EXPECT_EQ(f.b, "OLB");
  EXPECT_EQ(f.c, "ZLC");
}

// RDEXIT: Down in a browser cell pushes Enter, Down; the form ends on the
// Enter and the Down is left for the browser.
TEST(FormTest, HandlerPushingEnterDownEndsTheFormAndLeavesDown) {
  TestScreen s;
  Decimal qty = 12;
  Form form;
  form.Add({.row = 5, .col = 10, .var = &qty, .name = "RECVD", .picture = "99999"});
  s.keyboard.Bind(kDown, [&](std::string_view, int, std::string_view) {
    s.keyboard.Unbind(term::key::kUp);
    s.keyboard.Unbind(kDown);
    s.keyboard.Push(kEnter);
    s.keyboard.Push(kDown);
  });
  s.Keys("'5' Down");
  const FormResult r = form.Read(s.ctx, "BRWS");
  EXPECT_EQ(r.key, kEnter);
  EXPECT_EQ(qty, 5);
  EXPECT_EQ(s.keyboard.Poll(), kDown);
}

TEST(FormTest, WhenSkipsFieldsAndValidKeepsTheCursor) {
  TestScreen s;
  std::string a = "OLA", b = "OLB", c = "OLC";
  bool b_open = false;
  Form form;
  form.Add({.row = 5, .col = 10, .var = &a, .name = "A", .picture = "!!!", .valid = [&] {
              if (a != "BAD") return true;
              a = "   ";  // cleared and read again
              return false;
            }});
  form.Add({.row = 6, .col = 10, .var = &b, .name = "B", .picture = "!!!", .when = [&] {
              return b_open;
            }});
  form.Add({.row = 7, .col = 10, .var = &c, .name = "C", .picture = "!!!"});
  s.Keys("'bad' 'ok' Enter 'z' Up 'x' Enter Enter");
  const FormResult r = form.Read(s.ctx, "TEST");
  EXPECT_EQ(r.key, kEnter);
  EXPECT_EQ(a, "XK ");  // Up from C skipped B
  EXPECT_EQ(b, "OLB");
  EXPECT_EQ(c, "ZLC");
}

TEST(FormTest, NoEnterableFieldEndsAtOnce) {
  TestScreen s;
  std::string a = "A";
  Form form;
  form.Add({.row = 5, .col = 10, .var = &a, .name = "A", .when = [] { return false; }});
  s.Keys("'x'");
  const FormResult r = form.Read(s.ctx, "TEST");
  EXPECT_EQ(r.key, term::key::kNone);
  EXPECT_EQ(r.field, -1);
  EXPECT_EQ(s.backend.pending(), 1u);
}

TEST(FormTest, InsToggleShowsInsOnRowZero) {
  TestScreen s;
  std::string a = "ABC  ";
  Form form;
  form.Add({.row = 5, .col = 10, .var = &a, .name = "A", .picture = "XXXXX"});
  s.Keys("Ins 'x' Ins 'y' Enter");
  form.Read(s.ctx, "TEST");
  EXPECT_EQ(a, "xyBC ");
  EXPECT_FALSE(s.ctx.insert);
  ASSERT_GE(s.frames.size(), 3u);
  EXPECT_EQ(TestScreen::Cells(s.frames[1], 0, 60, 3), "Ins");
  EXPECT_EQ(TestScreen::Cells(s.frames[3], 0, 60, 3), "   ");
}

TEST(FormTest, Colours) {
  struct Case {
    std::string_view colours;
    uint8_t idle, edited, label;
  };
  const Case kCases[] = {
      {"W/B,N/W,,,W+/B", 0x1F, 0x70, 0x17},
      {"N/W,W/N", 0x07, 0x07, 0x70},  // no unselected pair: fields in enhanced
      {"W/B,R/W", 0x74, 0x74, 0x17},
      {"N/W,W+/N,,,W+/N ", 0x0F, 0x0F, 0x70},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.colours);
    TestScreen s(c.colours);
    ThreeFields f;
    s.Keys("Enter Esc");
    s.grid.SetCursorVisible(false);
    f.form.Read(s.ctx, "TEST");
    ASSERT_EQ(s.frames.size(), 2u);
    const term::Grid& g = s.frames[1];  // editing the second field
    EXPECT_EQ(g.at(5, 10).attr, c.idle);
    EXPECT_EQ(g.at(6, 10).attr, c.edited);
    EXPECT_EQ(g.at(6, 12).attr, c.edited);
    EXPECT_EQ(g.at(7, 10).attr, c.idle);
    EXPECT_EQ(g.at(5, 2).attr, c.label);
    EXPECT_TRUE(g.cursor_visible());
    EXPECT_EQ(g.cursor_row(), 6);
    EXPECT_EQ(g.cursor_col(), 10);
    // Afterwards every field is idle and the cursor as it was.
    EXPECT_EQ(s.Attr(6, 10), c.idle);
    EXPECT_FALSE(s.grid.cursor_visible());
  }
}

TEST(FormTest, PaintShowsValuesWithoutReadingKeys) {
  TestScreen s;
  ThreeFields f;
  Decimal price = Decimal::FromScaled(1250, 2);
  f.form.Add(
      {.row = 8, .col = 10, .var = &price, .name = "PRICE", .picture = "@Z 9999.99"});
  s.Keys("Enter");
  f.form.Paint(s.ctx);
  EXPECT_EQ(s.grid.RowText(5), "  First   OLA");
  EXPECT_EQ(s.grid.RowText(8), "            12.50");
  EXPECT_EQ(s.backend.pending(), 1u);
}

}  // namespace
}  // namespace vantor::widgets
