#include "platform/term/keyboard.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vantor::term {
namespace {

// Clear drains at most this many typed-ahead keys, so a backend that never
// runs dry cannot hold it for ever.
constexpr int kMaxDrain = 10000;

}  // namespace

Keyboard::Keyboard(Backend& backend, const Clock& clock, std::function<void()> present)
    : backend_(backend), clock_(clock), present_(std::move(present)) {}

void Keyboard::Push(Key k) {
  if (k != key::kNone) pushed_.push_back(k);
}

void Keyboard::PushText(std::string_view cp437) {
  for (char c : cp437) Push(static_cast<unsigned char>(c));
}

void Keyboard::Clear() {
  pushed_.clear();
  bool eof = std::find(typed_.begin(), typed_.end(), key::kEof) != typed_.end();
  typed_.clear();
  for (int i = 0; i < kMaxDrain && !eof; ++i) {
    std::optional<Key> k = backend_.ReadKey(0);
    if (!k) break;
    eof = *k == key::kEof;
  }
  if (eof) typed_.push_back(key::kEof);
}

Key Keyboard::Inkey(int64_t timeout_ms) {
  if (pushed_.empty() && typed_.empty()) {
    // Our 0 means "for ever", the backend's means "not at all".
    const int64_t wait = timeout_ms == 0 ? -1 : std::max<int64_t>(timeout_ms, 0);
    if (!Fetch(wait)) return key::kNone;
  }
  return Take();
}

Key Keyboard::Peek() {
  if (!pushed_.empty()) return pushed_.front();
  if (typed_.empty() && !Fetch(0)) return key::kNone;
  return typed_.front();
}

bool Keyboard::Fetch(int64_t timeout_ms) {
  if (present_) present_();
  const int64_t deadline = clock_.NowMs() + timeout_ms;
  for (;;) {
    std::optional<Key> k = backend_.ReadKey(timeout_ms);
    if (!k) return false;
    // A key typed while the terminal is too small (the notice shows, not
    // the screen) is dropped: it was typed blind.
    const bool blind = *k != key::kEof && backend_.TooSmall();
    if (*k != key::kResize && *k != key::kNone && !blind) {
      typed_.push_back(*k);
      return true;
    }
    // The backend has shown the screen again after a resize (or a key was
    // dropped); the caller is still waiting for a key, for what is left of
    // its time.
    if (timeout_ms > 0) {
      timeout_ms = deadline - clock_.NowMs();
      if (timeout_ms <= 0) return false;
    }
    if (present_) present_();
  }
}

Key Keyboard::Take() {
  std::deque<Key>& from = pushed_.empty() ? typed_ : pushed_;
  last_key_ = from.front();
  from.pop_front();
  return last_key_;
}

void Keyboard::Bind(Key k, Handler handler) {
  if (handler) {
    bindings_[k] = std::move(handler);
  } else {
    bindings_.erase(k);
  }
}

void Keyboard::Unbind(Key k) { bindings_.erase(k); }

Keyboard::Handler Keyboard::Binding(Key k) const {
  auto it = bindings_.find(k);
  return it == bindings_.end() ? Handler() : it->second;
}

bool Keyboard::RunBinding(Key k, std::string_view procedure, int line,
                          std::string_view variable) {
  auto it = bindings_.find(k);
  if (it == bindings_.end() || running_.count(k) != 0) return false;
  // A copy: the handler may unbind or rebind its own key while it runs.
  Handler handler = it->second;
  running_.insert(k);
  struct Done {
    std::set<Key>& running;
    Key k;
    ~Done() { running.erase(k); }
  } done{running_, k};
  handler(procedure, line, variable);
  return true;
}

}  // namespace vantor::term
