/*
 * Builds PCL cursor moves and sends each one together with its text in a single Print call.
 */
#include "labels/stream.h"

#include "labels/barcode.h"

namespace vantor::labels {

std::string Position(int row, int col) {
  const std::string esc(1, kEsc);
  return esc + "&a" + std::to_string(row) + "R" + esc + "&a" + std::to_string(col) + "C";
}

void Stream::At(int row, int col, std::string_view text) {
  Print(Position(row, col) + std::string(text));
}

}  // namespace vantor::labels
