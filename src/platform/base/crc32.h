// The two check values of the program's own files.
#ifndef VANTOR_PLATFORM_BASE_CRC32_H_
#define VANTOR_PLATFORM_BASE_CRC32_H_

#include <cstdint>
#include <string_view>

namespace vantor {

// CRC-32 (IEEE 802.3, as zip and PNG use it) of `bytes`, continuing from
// `crc` (the CRC-32 of what came before): the variable files, the change
// journal and the manifest of a backup.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// CRC-32C (Castagnoli) of `data`, continuing from `crc`: the index files
// (header and entries).
uint32_t Crc32c(std::string_view data, uint32_t crc = 0);

}  // namespace vantor

#endif  // VANTOR_PLATFORM_BASE_CRC32_H_
