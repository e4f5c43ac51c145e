/*
 * Assembles 33 bytes: 8 of signature, 4 of length, 17 of chunk type and fields, 4 of checksum.
 */
#include "QorTestPng.h"

namespace {

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffff;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // Works from the lowest bit up, hence the right shifts and the bit-reversed polynomial.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
  }
  return ~crc;
}

std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

}  // namespace

std::string QorPngHeader(std::uint32_t width, std::uint32_t height, char depth, char colourType) {
  std::string chunk = "IHDR" + BigEndian(width) + BigEndian(height) + std::string{depth, colourType, 0, 0, 0};
  // The length 13 leaves out the four bytes of "IHDR", but the checksum covers them.
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + chunk + BigEndian(Crc32(chunk));
}
