#include "platform/term/keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/term/headless.h"
#include "platform/value/date.h"
#include "testutil/status_testing.h"

namespace vantor::term {
namespace {

// A backend whose keys arrive at set times on a FakeClock. It records how
// long each read was allowed to wait.
class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(FakeClock& clock) : clock_(clock) {}

  // `k` arrives `after_ms` after the previous key (0: typed ahead).
  void Type(Key k, int64_t after_ms = 0) { keys_.push_back({k, after_ms}); }

  // Showing the screen is counted by the callback the fixture hands to Keyboard, so nothing is
  // needed here.
  void Present(const Grid&) override {}
  std::optional<Key> ReadKey(int64_t timeout_ms) override {
    // Recorded before any return, so reads that time out are listed as well.
    waits.push_back(timeout_ms);
    if (keys_.empty()) {
      // An endless wait on an empty script could never finish, so it reports the end of input. A
      // limited wait uses up its whole time instead and gives nullopt.
      if (timeout_ms < 0) return key::kEof;
      clock_.Advance(timeout_ms);
      return std::nullopt;
    }
    Pending& next = keys_.front();
    // The key is due after this wait ends, so the wait is taken off its delay: a key due in 500 ms
    // and a wait of 300 leave 200 for the next read. A key due exactly at the limit still arrives.
    if (timeout_ms >= 0 && next.after_ms > timeout_ms) {
      clock_.Advance(timeout_ms);
      next.after_ms -= timeout_ms;
      return std::nullopt;
    }
    clock_.Advance(next.after_ms);
    // Copied out first, because `next` refers to the element that pop_front destroys.
    const Key k = next.key;
    keys_.pop_front();
    return k;
  }
  void Bell() override {}

  std::vector<int64_t> waits;

 private:
  struct Pending {
    Key key;
    int64_t after_ms;
  };
  FakeClock& clock_;
  std::deque<Pending> keys_;
};

class KeyboardTest : public testing::Test {
 protected:
  // Declaration order matters: the backend refers to the clock and the keyboard to both, so the
  // keyboard is built last and destroyed first.
  FakeClock clock_{value::Date(), 12 * 3600};
  ScriptedBackend backend_{clock_};
  int presents_ = 0;
  Keyboard keyboard_{backend_, clock_, [this] { ++presents_; }};
};

TEST_F(KeyboardTest, PushedKeysComeBeforeTypedOnesInPushOrder) {
  backend_.Type('a');
  backend_.Type('b');
  keyboard_.Push(key::kF1);
  keyboard_.PushText("xy");
  EXPECT_EQ(keyboard_.Inkey(0), key::kF1);
  // A key already looked at still comes after keys pushed later.
  EXPECT_EQ(keyboard_.Inkey(0), 'x');
  EXPECT_EQ(keyboard_.Inkey(0), 'y');
  // Peek moves 'a' from the backend into typed_, so the two keys pushed next have to overtake a
  // key Keyboard already holds.
  EXPECT_EQ(keyboard_.Peek(), 'a');
  keyboard_.Push(key::kHome);
  keyboard_.Push(key::kEnter);
  EXPECT_EQ(keyboard_.Inkey(0), key::kHome);
  EXPECT_EQ(keyboard_.Inkey(0), key::kEnter);
  EXPECT_EQ(keyboard_.Inkey(0), 'a');
  EXPECT_EQ(keyboard_.Inkey(0), 'b');
  EXPECT_EQ(keyboard_.LastKey(), 'b');
}

TEST_F(KeyboardTest, WaitTimesAsTheBackendSeesThem) {
  struct Case {
    int64_t timeout_ms;  // as given to Inkey
    int64_t backend_ms;  // as the backend is asked
  };
  const Case kCases[] = {{0, -1}, {1000, 1000}, {1, 1}, {-1, 0}, {-500, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.timeout_ms);
    backend_.waits.clear();
    // The 10 ms delay separates the cases: waits of -1 and 1000 reach the key, while 1 and 0 end
    // before it is due.
    backend_.Type('k', 10);
    const Key got = keyboard_.Inkey(c.timeout_ms);
    ASSERT_EQ(backend_.waits.size(), 1u);
    EXPECT_EQ(backend_.waits[0], c.backend_ms);
    EXPECT_EQ(got, c.backend_ms < 0 || c.backend_ms >= 10 ? 'k' : key::kNone);
    keyboard_.Clear();
    // Clear reads without waiting, so a key not yet due stays in the script, such as the one with
    // 9 ms left after the 1 ms case. This loop collects it. The wait must be positive, since
    // Inkey(0) on an empty script would return kEof without end.
    while (keyboard_.Inkey(100) != key::kNone) {
    }
  }
}

TEST_F(KeyboardTest, TimeOutReturnsNoneAndKeepsLastKey) {
  backend_.Type(key::kF10);
  EXPECT_EQ(keyboard_.Inkey(0), key::kF10);
  const int64_t before = clock_.NowMs();
  EXPECT_EQ(keyboard_.Inkey(3000), key::kNone);
  EXPECT_EQ(clock_.NowMs() - before, 3000);
  EXPECT_EQ(keyboard_.Poll(), key::kNone);
  EXPECT_EQ(keyboard_.LastKey(), key::kF10);
}

TEST_F(KeyboardTest, ResizeDoesNotEndTheWait) {
  backend_.Type(key::kResize, 300);
  backend_.Type('x', 500);
  EXPECT_EQ(keyboard_.Inkey(1000), 'x');
  // The deadline is 1000 and the resize comes at 300, so the second read may wait 700; 'x' follows
  // 500 later, at 800.
  EXPECT_EQ(backend_.waits, (std::vector<int64_t>{1000, 700}));
  EXPECT_EQ(clock_.NowMs(), 800);

  // The time left after a resize is still honoured.
  backend_.waits.clear();
  backend_.Type(key::kResize, 300);
  backend_.Type('y', 500);
  EXPECT_EQ(keyboard_.Inkey(600), key::kNone);
  // Starting at 800 the deadline is 1400. The resize at 1100 leaves 300, too short for 'y', which
  // keeps 200 ms of its delay for the next call.
  EXPECT_EQ(backend_.waits, (std::vector<int64_t>{600, 300}));
  EXPECT_EQ(keyboard_.Inkey(0), 'y');
  EXPECT_EQ(keyboard_.LastKey(), 'y');
}

TEST_F(KeyboardTest, PresentsBeforeAskingTheBackend) {
  keyboard_.Push('p');
  EXPECT_EQ(keyboard_.Inkey(0), 'p');
  EXPECT_EQ(presents_, 0);  // a pushed key needs no wait
  EXPECT_EQ(keyboard_.Poll(), key::kNone);
  // Even a poll shows the screen, because presenting belongs to asking the backend and not to
  // waiting.
  EXPECT_EQ(presents_, 1);
  backend_.Type('q', 50);
  EXPECT_EQ(keyboard_.Inkey(0), 'q');
  EXPECT_EQ(presents_, 2);
}

TEST_F(KeyboardTest, PeekLeavesTheKeyAndNeverWaits) {
  EXPECT_EQ(keyboard_.Peek(), key::kNone);
  EXPECT_FALSE(keyboard_.KeyWaiting());
  // Finding nothing is not remembered: Peek and KeyWaiting each ask the backend again, with a wait
  // of 0.
  EXPECT_EQ(backend_.waits, (std::vector<int64_t>{0, 0}));

  backend_.Type(key::kEscape);
  EXPECT_TRUE(keyboard_.KeyWaiting());
  EXPECT_EQ(keyboard_.Peek(), key::kEscape);
  EXPECT_EQ(keyboard_.LastKey(), key::kNone);  // looking is not taking
  EXPECT_EQ(keyboard_.Poll(), key::kEscape);
  EXPECT_EQ(keyboard_.LastKey(), key::kEscape);
  EXPECT_FALSE(keyboard_.KeyWaiting());

  keyboard_.Push(key::kPgDn);
  EXPECT_TRUE(keyboard_.KeyWaiting());
  EXPECT_EQ(keyboard_.Peek(), key::kPgDn);
}

TEST_F(KeyboardTest, ClearDropsEverythingWaitingButNotLaterKeys) {
  backend_.Type('1');
  backend_.Type('2');
  backend_.Type('3');
  EXPECT_EQ(keyboard_.Peek(), '1');
  // Clear now has a key to drop in each place: Enter pushed, '1' looked at, and '2' and '3' still
  // in the backend.
  keyboard_.Push(key::kEnter);
  keyboard_.Clear();
  EXPECT_FALSE(keyboard_.KeyWaiting());
  backend_.Type('4', 200);  // typed after the clear
  EXPECT_EQ(keyboard_.Inkey(0), '4');
}

TEST_F(KeyboardTest, EndOfInputSurvivesClear) {
  // This takes kEof out of the buffer, so after Clear has dropped 'a' the next endless wait gets
  // it from the backend again.
  EXPECT_EQ(keyboard_.Inkey(0), key::kEof);  // the backend has run dry
  keyboard_.Push('a');
  keyboard_.Clear();
  EXPECT_EQ(keyboard_.Inkey(0), key::kEof);
}

TEST_F(KeyboardTest, BindingsAreKeptReplacedAndRemoved) {
  std::vector<std::string> calls;
  auto handler = [&calls](const std::string& name) {
    return [&calls, name](std::string_view proc, int line, std::string_view var) {
      calls.push_back(name + " " + std::string(proc) + ":" + std::to_string(line) + " " +
                      std::string(var));
    };
  };
  EXPECT_FALSE(keyboard_.Binding(key::kF1));
  EXPECT_FALSE(keyboard_.RunBinding(key::kF1, "NEWLOC", 3, "XLOC"));

  keyboard_.Bind(key::kF1, handler("help"));
  keyboard_.Bind(key::kF3, handler("lookup"));
  EXPECT_TRUE(keyboard_.RunBinding(key::kF1, "NEWLOC", 3, "XLOC"));
  EXPECT_TRUE(keyboard_.RunBinding(key::kF3, "ALOC", 12, "XPLU"));

  // Switched off for a while and back on, as a caller keeps it.
  Keyboard::Handler saved = keyboard_.Binding(key::kF1);
  keyboard_.Unbind(key::kF1);
  EXPECT_FALSE(keyboard_.RunBinding(key::kF1, "X", 0, ""));
  keyboard_.Bind(key::kF1, saved);
  EXPECT_TRUE(keyboard_.RunBinding(key::kF1, "MENU", 0, "ANS1"));

  keyboard_.Bind(key::kF3, handler("poplist"));  // replaces
  EXPECT_TRUE(keyboard_.RunBinding(key::kF3, "ADDREC", 7, "XCLASS"));
  keyboard_.Bind(key::kF3, nullptr);  // an empty handler unbinds
  EXPECT_FALSE(keyboard_.Binding(key::kF3));

  EXPECT_EQ(calls,
            (std::vector<std::string>{"help NEWLOC:3 XLOC", "lookup ALOC:12 XPLU",
                                      "help MENU:0 ANS1", "poplist ADDREC:7 XCLASS"}));
  // Running a handler is not reading a key.
  EXPECT_EQ(keyboard_.LastKey(), key::kNone);
}

TEST_F(KeyboardTest, ScopedBindingPutsBackWhatWasBound) {
  std::string ran;
  auto handler = [&ran](const std::string& name) {
    return [&ran, name](std::string_view, int, std::string_view) { ran = name; };
  };
  keyboard_.Bind(key::kF1, handler("help"));
  {
    ScopedBinding f1(keyboard_, key::kF1, nullptr);  // switched off
    ScopedBinding f10(keyboard_, key::kF10, handler("end"));
    EXPECT_FALSE(keyboard_.Binding(key::kF1));
    EXPECT_TRUE(keyboard_.RunBinding(key::kF10, "X", 0, ""));
    EXPECT_EQ(ran, "end");
  }
  EXPECT_TRUE(keyboard_.RunBinding(key::kF1, "X", 0, ""));
  EXPECT_EQ(ran, "help");
  EXPECT_FALSE(keyboard_.Binding(key::kF10));  // unbound before, unbound again
}

TEST_F(KeyboardTest, HandlerNeverReentersItself) {
  int help_runs = 0;
  int lookup_runs = 0;
  std::vector<bool> nested;
  keyboard_.Bind(key::kF3,
                 [&](std::string_view, int, std::string_view) { ++lookup_runs; });
  keyboard_.Bind(key::kF1, [&](std::string_view, int, std::string_view) {
    ++help_runs;
    // F1 typed inside the help screen does not start help again; another
    // key's handler still runs.
    nested.push_back(keyboard_.RunBinding(key::kF1, "HELP", 1, ""));
    nested.push_back(keyboard_.RunBinding(key::kF3, "HELP", 1, ""));
  });
  EXPECT_TRUE(keyboard_.RunBinding(key::kF1, "NEWLOC", 1, "XLOC"));
  // Checked before the second run, which appends another pair of results.
  EXPECT_EQ(nested, (std::vector<bool>{false, true}));
  // Once it has returned it can run again.
  EXPECT_TRUE(keyboard_.RunBinding(key::kF1, "NEWLOC", 1, "XLOC"));
  EXPECT_EQ(help_runs, 2);
  EXPECT_EQ(lookup_runs, 2);
}

TEST_F(KeyboardTest, HandlerMayUnbindRebindAndPush) {
  int runs = 0;
  keyboard_.Bind(key::kUp, [&](std::string_view, int, std::string_view) {
    ++runs;
    // RunBinding calls a copy of the handler, so the captures used by the following lines stay
    // valid.
    keyboard_.Unbind(key::kUp);  // destroys the stored handler while it runs
    keyboard_.Unbind(key::kDown);
    keyboard_.Push(key::kEnter);
    keyboard_.Push(key::kUp);
  });
  keyboard_.Bind(key::kDown, [&](std::string_view, int, std::string_view) { ++runs; });
  EXPECT_TRUE(keyboard_.RunBinding(key::kUp, "BROWSE", 0, "QTY"));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(keyboard_.Binding(key::kUp));
  EXPECT_FALSE(keyboard_.Binding(key::kDown));
  EXPECT_EQ(keyboard_.Inkey(0), key::kEnter);
  EXPECT_EQ(keyboard_.Inkey(0), key::kUp);

  // A handler that binds its own key to something else: the new handler
  // is in place afterwards and may run at once.
  std::string order;
  keyboard_.Bind(key::kF4, [&](std::string_view, int, std::string_view) {
    order += "old ";
    keyboard_.Bind(key::kF4,
                   [&](std::string_view, int, std::string_view) { order += "new "; });
    // The guard goes by key and not by handler, so the new handler is refused too until the old
    // one returns.
    EXPECT_FALSE(keyboard_.RunBinding(key::kF4, "", 0, ""));
  });
  EXPECT_TRUE(keyboard_.RunBinding(key::kF4, "", 0, ""));
  EXPECT_TRUE(keyboard_.RunBinding(key::kF4, "", 0, ""));
  EXPECT_EQ(order, "old new ");
}

TEST(KeyboardOverHeadlessTest, ScreenIsShownAndScriptPlaysOut) {
  HeadlessBackend screen;
  Grid grid;
  grid.Write(3, 2, "Inventory", 0x70);
  // Passing the backend's own clock keeps Keyboard's deadlines in step with the time the script
  // uses up.
  Keyboard keyboard(screen, screen.clock(), [&] { screen.Present(grid); });
  ASSERT_OK(screen.AddKeys("Down 'ab' TIMEOUT Esc"));

  EXPECT_EQ(keyboard.Inkey(0), key::kDown);
  // The grid reached the screen because Inkey presents before it reads. The text starts at column
  // 2, hence the two leading spaces.
  EXPECT_EQ(screen.Row(3), "  Inventory");
  EXPECT_EQ(keyboard.Inkey(0), 'a');
  keyboard.Push(key::kHome);
  EXPECT_EQ(keyboard.Inkey(0), key::kHome);
  EXPECT_EQ(keyboard.Inkey(500), 'b');
  const int64_t before = screen.clock().NowMs();
  // The TIMEOUT entry makes this wait run out although Esc is still in the script.
  EXPECT_EQ(keyboard.Inkey(500), key::kNone);
  EXPECT_EQ(screen.clock().NowMs() - before, 500);
  EXPECT_EQ(keyboard.Peek(), key::kEscape);
  EXPECT_EQ(keyboard.Inkey(0), key::kEscape);
  EXPECT_EQ(keyboard.Inkey(0), key::kEof);  // the script is used up
  // Unlike a time-out, the end of input counts as a key taken.
  EXPECT_EQ(keyboard.LastKey(), key::kEof);
}

// Keys typed while the terminal is too small for the screen (the notice
// shows) are dropped, in every kind of wait; once it is large enough the
// screen is shown again and the wait goes on for a new key.
TEST(KeyboardOverHeadlessTest, KeysTypedBehindTheSizeNoticeAreDropped) {
  struct Case {
    const char* script;
    int64_t timeout_ms;
    Key want;
  };
  const Case kCases[] = {
      {"SIZE=20x60 F5 Enter SIZE=25x80 'a'", 0, 'a'},
      {"SIZE=25x79 Esc Enter SIZE=24x80 Esc SIZE=25x80 'b'", 0, 'b'},
      {"SIZE=20x60 Esc Enter SIZE=30x100 'c'", 1000, 'c'},
      // Nothing typed after the return: the wait runs out, or input ends.
      {"SIZE=20x60 Esc Enter SIZE=25x80", 1000, key::kNone},
      {"SIZE=20x60 Esc Enter SIZE=25x80", 0, key::kEof},
      {"SIZE=20x60 Esc Enter", 0, key::kEof},  // input ends behind the notice
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    HeadlessBackend screen;
    Grid grid;
    grid.Write(0, 0, "THE SCREEN", 0x07);
    Keyboard keyboard(screen, screen.clock(), [&] { screen.Present(grid); });
    ASSERT_OK(screen.AddKeys(c.script));
    EXPECT_EQ(keyboard.Inkey(c.timeout_ms), c.want);
    EXPECT_EQ(screen.pending(), 0u);
    EXPECT_EQ(screen.Row(0), "THE SCREEN");
  }
  HeadlessBackend screen;
  Keyboard keyboard(screen, screen.clock(), nullptr);
  ASSERT_OK(screen.AddKeys("SIZE=20x60 Enter"));
  EXPECT_EQ(keyboard.Peek(), key::kNone);  // nothing to peek at either
  EXPECT_FALSE(keyboard.KeyWaiting());
  keyboard.Push(key::kF10);  // the program's own keys still count
  EXPECT_EQ(keyboard.Inkey(0), key::kF10);
}

}  // namespace
}  // namespace vantor::term
