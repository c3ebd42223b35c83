// Key decoder: turns the bytes a terminal sends for a key press into a Key.
// It knows the sequences of xterm (CSI and SS3 forms, with modifiers),
// tmux and GNU screen, rxvt and the Linux console all at once, so it works
// whatever TERM says. It is a pure function; the terminal backend feeds it
// the bytes it has read. docs/formats/keys.md lists every sequence.
#ifndef VANTOR_PLATFORM_TERM_KEY_DECODER_H_
#define VANTOR_PLATFORM_TERM_KEY_DECODER_H_

#include <cstddef>
#include <string_view>

#include "platform/term/key.h"

namespace vantor::term {

struct DecodeResult {
  // The key decoded, or key::kNone when the bytes consumed make no key
  // (an unknown escape sequence, a character code page 437 cannot show).
  Key key = key::kNone;
  // How many bytes of the input were used up. 0 means "need more bytes":
  // the input is empty, or it is the start of a longer sequence and the
  // caller said more may follow.
  size_t consumed = 0;

  bool need_more() const { return consumed == 0; }
};

// Decodes the key at the start of `bytes`.
//
// With `final` false, a prefix of a longer sequence (a lone ESC, "\e[1;",
// the first byte of a UTF-8 character) gives need_more(): wait briefly for
// the rest, then call again with `final` true, which always consumes at
// least one byte of a non-empty input. A lone ESC then is key::kEscape.
//
// ESC followed by a byte that starts no sequence is Escape alone (one byte
// consumed); the byte then decodes on its own, so Alt-x arrives as Escape
// then 'x'. Unknown sequences are swallowed whole and never show up as
// typed characters.
DecodeResult DecodeKey(std::string_view bytes, bool final);

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_KEY_DECODER_H_
