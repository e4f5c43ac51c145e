/*
 * Checks which files QorPixelImage::CreateFromFile accepts as a PNG and which size it then
 * reports. Read turns the outcome into a Size value, so a refused file shows as readable being
 * false. Accepted sizes come from the sample icons and from a generated header; refused files are
 * mostly made by damaging one good header in a single place.
 */
#include "QorImageReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorTempDir.h"
#include "QorTestPng.h"

namespace {

const std::filesystem::path SampleIcons =
    std::filesystem::path(QOR_TEST_DATA_DIR) / "../../apps/qorframe/sample/icons";

struct Size {
  int width = -1;
  int height = -1;
  bool readable = false;
};

// A refused file leaves width and height at -1, which no real image has. The image is released
// here once its size is copied out, so callers hold no reference.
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

// 300 is 0x012C and needs two bytes, so a reader that took just the lowest byte would report 44.
TEST(QorImageReaderTest, ReadsWidthAndHeightApartWhateverFollowsTheHeader) {
  QorTempDir dir;
  QorWriteFile(dir / "wide.png", QorPngHeader(300, 2, 16, 2) + "rest of the file");
  Size size = Read(dir / "wide.png");
  ASSERT_TRUE(size.readable);
  EXPECT_EQ(size.width, 300);
  EXPECT_EQ(size.height, 2);
}

// Every file here is refused: a size read from it could not be trusted.
TEST(QorImageReaderTest, RefusesFilesThatAreNotAWholeValidHeader) {
  const std::string good = QorPngHeader(32, 32);
  // Works on a fresh copy of the good header, so changes do not add up from case to case.
  auto changed = [&](std::size_t at, char byte) {
    std::string bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  // The header is 33 bytes: signature 0 to 7, length 8 to 11, chunk type 12 to 15, fields 16 to
  // 28, checksum 29 to 32. Cutting at 32 therefore loses one checksum byte, and index 11 holds the
  // low byte of the length, normally 13.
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
      {"zero width", QorPngHeader(0, 32)},
      {"zero height", QorPngHeader(32, 0)},
      {"width past the format's limit", QorPngHeader(0x80000000, 32)},
      {"bit depth of no colour type", QorPngHeader(32, 32, 3, 6)},
      {"palette of 16 bits", QorPngHeader(32, 32, 16, 3)},
      {"unknown colour type", QorPngHeader(32, 32, 8, 5)},
  };
  QorTempDir dir;
  for (const auto& [what, bytes] : cases) {
    QorWriteFile(dir / "icon.png", bytes);
    EXPECT_FALSE(Read(dir / "icon.png").readable) << what;
  }
}

// A missing file, a folder and a null path all end in a null image.
TEST(QorImageReaderTest, RefusesWhatIsNoFile) {
  QorTempDir dir;
  EXPECT_FALSE(Read(dir / "missing.png").readable);
  EXPECT_FALSE(Read(dir.path()).readable);
  EXPECT_EQ(QorPixelImage::CreateFromFile(nullptr), nullptr);
}
