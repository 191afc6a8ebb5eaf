/*
 * Draws 128 random bits from one generator shared by the process, stamps the version and variant
 * over them and prints the result as hexadecimal.
 */
#include "foundation/uuid.hpp"

#include <cstdio>
#include <mutex>
#include <random>

namespace vesk {

std::string newUUID() {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  unsigned char bytes[16];
  {
    // The generator's state changes with each draw, so both draws happen under the lock; the
    // formatting needs only local bytes.
    std::lock_guard lock(mutex);
    for (int i = 0; i < 16; i += 8) {
      std::uint64_t word = generator();
      for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
  }
  // Six bits are fixed: 0xFF would become 0x4F here and 0xBF below.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace vesk
