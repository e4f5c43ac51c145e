/*
 * Makes an image object from a PNG file by reading its header alone; the pixel data is neither
 * read nor checked. CreateFromFile has ReadHeader fill a fixed buffer, passes it to ValidHeader,
 * and takes width and height from it only once the checks there have held. A missing, short or
 * malformed file gives a null pointer without a reported reason.
 */
#include "QorImageReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

QOR_IMPLEMENT_CLASS(QorPixelImage, QorBaseUnknown, "System")

namespace {

// A PNG file starts with its signature and its header chunk: length, type, 13 bytes of fields, checksum.
constexpr std::array<unsigned char, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t HeaderFieldsLength = 13;
// 33 bytes in all: signature at 0, length at 8, type at 12, fields at 16, checksum at 29.
constexpr std::size_t HeaderEnd = 8 + 4 + 4 + HeaderFieldsLength + 4;
// Larger dimensions are not representable in the file format.
constexpr std::uint32_t MaximumDimension = 0x7fffffff;

using Header = std::array<unsigned char, HeaderEnd>;

std::uint32_t BigEndian(const unsigned char* bytes) {
  // Each byte is widened before its shift; as a signed int, 0x80 << 24 would not fit.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// The checksum the format uses (CRC-32, reflected polynomial 0xedb88320).
std::uint32_t Crc32(const unsigned char* bytes, std::size_t count) {
  std::uint32_t crc = 0xffffffff;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
  }
  return ~crc;
}

// The bit depths each colour type admits.
bool ValidDepth(unsigned colourType, unsigned depth) {
  switch (colourType) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

bool ReadHeader(const char* path, Header& header) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  file.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  return file.gcount() == static_cast<std::streamsize>(header.size());
}

bool ValidHeader(const Header& header) {
  const unsigned char* chunk = header.data() + Signature.size();
  const unsigned char* fields = chunk + 8;
  if (!std::equal(Signature.begin(), Signature.end(), header.begin())) return false;
  if (BigEndian(chunk) != HeaderFieldsLength) return false;
  if (chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R') return false;
  // The checksum covers type and fields, 17 bytes, but not the length before them.
  if (Crc32(chunk + 4, 4 + HeaderFieldsLength) != BigEndian(fields + HeaderFieldsLength)) return false;
  const std::uint32_t width = BigEndian(fields), height = BigEndian(fields + 4);
  // The upper limit also lets CreateFromFile cast both values to int without loss.
  if (width == 0 || height == 0 || width > MaximumDimension || height > MaximumDimension) return false;
  // Compression, filter and interlace methods: 0, 0, and 0 or 1 are the only ones defined.
  return ValidDepth(fields[9], fields[8]) && fields[10] == 0 && fields[11] == 0 && fields[12] <= 1;
}

}  // namespace

QorPixelImage* QorPixelImage::CreateFromFile(const char* path, int width, int height) {
  Header header{};
  // Only 0 by 0 is accepted as the requested size, as nothing here scales an image.
  if (!path || width != 0 || height != 0 || !ReadHeader(path, header) || !ValidHeader(header)) return nullptr;
  const unsigned char* fields = header.data() + Signature.size() + 8;
  return new QorPixelImage(static_cast<int>(BigEndian(fields)), static_cast<int>(BigEndian(fields + 4)));
}
