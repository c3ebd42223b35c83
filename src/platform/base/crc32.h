// CRC-32 (IEEE 802.3, as zip and PNG use it): the check value of the
// program's own small files (variable files, the change journal).
#ifndef VANTOR_PLATFORM_BASE_CRC32_H_
#define VANTOR_PLATFORM_BASE_CRC32_H_

#include <cstdint>
#include <string_view>

namespace vantor {

uint32_t Crc32(std::string_view bytes);

}  // namespace vantor

#endif  // VANTOR_PLATFORM_BASE_CRC32_H_
