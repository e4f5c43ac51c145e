#include "QorImageReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorTempDir.h"

namespace {

const std::filesystem::path SampleIcons =
    std::filesystem::path(QOR_TEST_DATA_DIR) / "../../apps/qorframe/sample/icons";

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffff;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
  }
  return ~crc;
}

std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// The start of a PNG file: signature and header chunk with a right checksum.
std::string Png(std::uint32_t width, std::uint32_t height, char depth = 8, char colourType = 6) {
  std::string chunk = "IHDR" + BigEndian(width) + BigEndian(height) + std::string{depth, colourType, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + chunk + BigEndian(Crc32(chunk));
}

struct Size {
  int width = -1;
  int height = -1;
  bool readable = false;
};

Size Read(const std::filesystem::path& path) {
  Size size;
  QorPixelImage* image = QorPixelImage::CreateFromFile(path.string().c_str(), 0, 0);
  if (!image) return size;
  size.readable = true;
  image->GetSize(size.width, size.height);
  image->Release();
  return size;
}

}  // namespace

TEST(QorImageReaderTest, ReadsTheSizeOfTheSampleIcons) {
  for (auto [folder, pixels] : {std::pair{"large", 32}, {"normal", 24}, {"small", 16}}) {
    Size size = Read(SampleIcons / folder / "I_Circle.png");
    EXPECT_TRUE(size.readable) << folder;
    EXPECT_EQ(size.width, pixels) << folder;
    EXPECT_EQ(size.height, pixels) << folder;
  }
}

TEST(QorImageReaderTest, ReadsWidthAndHeightApartWhateverFollowsTheHeader) {
  QorTempDir dir;
  QorWriteFile(dir / "wide.png", Png(300, 2, 16, 2) + "rest of the file");
  Size size = Read(dir / "wide.png");
  ASSERT_TRUE(size.readable);
  EXPECT_EQ(size.width, 300);
  EXPECT_EQ(size.height, 2);
}

// Every file here is refused: a size read from it could not be trusted.
TEST(QorImageReaderTest, RefusesFilesThatAreNotAWholeValidHeader) {
  const std::string good = Png(32, 32);
  auto changed = [&](std::size_t at, char byte) {
    std::string bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"signature only", good.substr(0, 8)},
      {"cut in the fields", good.substr(0, 20)},
      {"cut before the checksum", good.substr(0, 32)},
      {"wrong signature", changed(1, 'Q')},
      {"text signature", changed(4, '\n')},
      {"header length 14", changed(11, 14)},
      {"chunk other than the header", changed(15, 'X')},
      {"wrong checksum", changed(32, static_cast<char>(good[32] ^ 1))},
      {"zero width", Png(0, 32)},
      {"zero height", Png(32, 0)},
      {"width past the format's limit", Png(0x80000000, 32)},
      {"bit depth of no colour type", Png(32, 32, 3, 6)},
      {"palette of 16 bits", Png(32, 32, 16, 3)},
      {"unknown colour type", Png(32, 32, 8, 5)},
  };
  QorTempDir dir;
  for (const auto& [what, bytes] : cases) {
    QorWriteFile(dir / "icon.png", bytes);
    EXPECT_FALSE(Read(dir / "icon.png").readable) << what;
  }
}

TEST(QorImageReaderTest, RefusesWhatIsNoFile) {
  QorTempDir dir;
  EXPECT_FALSE(Read(dir / "missing.png").readable);
  EXPECT_FALSE(Read(dir.path()).readable);
  EXPECT_EQ(QorPixelImage::CreateFromFile(nullptr), nullptr);
}
