// Keyboard: the program's key buffer over a backend. Keys pushed by the
// program come out before anything typed, in the order they were pushed,
// and act exactly as if typed. It also remembers the last key taken, and
// holds the key bindings (handlers run by the widgets while they wait).
//
// Plain waits (Inkey, Poll) only return keys; they never run a handler.
// A widget that honours bindings calls RunBinding for each key it reads.
#ifndef VANTOR_PLATFORM_TERM_KEYBOARD_H_
#define VANTOR_PLATFORM_TERM_KEYBOARD_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/key.h"

namespace vantor::term {

class Keyboard {
 public:
  // A bound key's handler: the running procedure's name, a line number and
  // the upper-case name of the variable being edited.
  using Handler = std::function<void(std::string_view procedure, int line,
                                     std::string_view variable)>;

  // `present` is called before the backend is asked for keys, so what the
  // program drew is on the screen while it waits. `backend` and `clock`
  // must outlive the keyboard.
  Keyboard(Backend& backend, const Clock& clock, std::function<void()> present);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Appends `k` to the pushed keys (after those pushed before it, ahead of
  // everything typed).
  void Push(Key k);
  // Pushes each byte of a code page 437 text as a character key.
  void PushText(std::string_view cp437);
  // Drops the pushed keys, keys already looked at, and whatever the
  // backend has waiting. The end of input (key::kEof) is kept.
  void Clear();

  // Takes the next key, waiting up to `timeout_ms`; 0 waits for ever, a
  // negative time does not wait. key::kNone on time-out, key::kEof when
  // input has ended. A resize never ends the wait. Keys typed while the
  // backend is too small for the grid (Backend::TooSmall) are dropped.
  Key Inkey(int64_t timeout_ms);
  // Takes the next key if one is there, without waiting; else key::kNone.
  Key Poll() { return Inkey(-1); }
  // The next key, left in place (the next Inkey or Poll returns it):
  // key::kNone when none is waiting, key::kEof once input has ended. Never
  // waits.
  Key Peek();
  // Whether a key is waiting (pushed, looked at, or typed ahead).
  bool KeyWaiting() { return Peek() != key::kNone; }
  // The last key Inkey or Poll took (time-outs change nothing); key::kNone
  // before the first.
  Key LastKey() const { return last_key_; }

  // Binds `k` to `handler`, replacing any earlier binding; an empty handler
  // unbinds.
  void Bind(Key k, Handler handler);
  void Unbind(Key k);
  // The handler bound to `k`, empty when none (kept by callers that switch
  // a binding off for a while and back on).
  Handler Binding(Key k) const;
  // Runs the handler bound to `k`, unless there is none or that key's handler
  // is already running (a handler never re-enters itself). Returns whether
  // it ran. The handler may bind, unbind (itself too) and push keys.
  bool RunBinding(Key k, std::string_view procedure, int line, std::string_view variable);

 private:
  // Reads one key from the backend into typed_, waiting up to timeout_ms
  // (negative: for ever, 0: not at all). Returns whether one arrived.
  bool Fetch(int64_t timeout_ms);
  Key Take();

  Backend& backend_;
  const Clock& clock_;
  std::function<void()> present_;
  std::deque<Key> pushed_;
  std::deque<Key> typed_;  // read from the backend but not yet taken
  Key last_key_ = key::kNone;
  std::map<Key, Handler> bindings_;
  std::set<Key> running_;
};

// Binds a key to a handler (an empty one: unbinds it) for as long as it
// lives, then puts back what was bound to the key before (nothing
// included).
//
//   term::ScopedBinding f10(app.keyboard(), key::kF10, ui::KeyHandler(app, ui::RDEXIT2));
class ScopedBinding {
 public:
  ScopedBinding(Keyboard& keyboard, Key k, Keyboard::Handler handler)
      : keyboard_(keyboard), key_(k), before_(keyboard.Binding(k)) {
    keyboard_.Bind(k, std::move(handler));
  }
  ~ScopedBinding() { keyboard_.Bind(key_, before_); }
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

 private:
  Keyboard& keyboard_;
  Key key_;
  Keyboard::Handler before_;
};

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_KEYBOARD_H_
