// The two check values of the program's own files.
#ifndef VANTOR_PLATFORM_BASE_CRC32_H_
#define VANTOR_PLATFORM_BASE_CRC32_H_

#include <cstdint>
#include <string_view>

namespace vantor {

// CRC-32 (IEEE 802.3, as zip and PNG use it): the variable files and the
// change journal.
uint32_t Crc32(std::string_view bytes);

// CRC-32C (Castagnoli) of `data`, continuing from `crc`: the index files
// (header and entries).
uint32_t Crc32c(std::string_view data, uint32_t crc = 0);

}  // namespace vantor

#endif  // VANTOR_PLATFORM_BASE_CRC32_H_
