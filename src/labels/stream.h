// The bytes of a label run on their way to the printer channel. The first
// failure is kept; nothing is sent after it, so a run stops cleanly and
// says what went wrong at the end.
#ifndef VANTOR_LABELS_STREAM_H_
#define VANTOR_LABELS_STREAM_H_

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/device/print_channel.h"

namespace vantor::labels {

class Stream {
 public:
  explicit Stream(device::PrintChannel& channel) : channel_(channel) {}

  // Control strings and text, no line end.
  void Print(std::string_view bytes) {
    Keep([&] { return channel_.Print(bytes); });
  }
  // A dot-matrix line: CR LF, then `text`.
  void Line(std::string_view text) {
    Keep([&] { return channel_.PrintLine(text); });
  }
  // `n` line feeds: empty printed lines.
  void Feeds(int n) {
    for (int i = 0; i < n; ++i) Line("");
  }
  void Eject() {
    Keep([&] { return channel_.Eject(); });
  }
  // `text` placed at a text row and column of the laser page.
  void At(int row, int col, std::string_view text);

  const Status& status() const { return status_; }
  bool ok() const { return status_.ok(); }

 private:
  template <typename Send>
  void Keep(Send send) {
    if (status_.ok()) status_ = send();
  }
  device::PrintChannel& channel_;
  Status status_;
};

// The PCL cursor move to a text row and column: ESC "&a" row "R" ESC "&a"
// column "C".
std::string Position(int row, int col);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_STREAM_H_
