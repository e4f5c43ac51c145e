// Feeds arbitrary bytes, as a file, to the image reader; a size it answers must be positive. See
// docs/fuzzing.md.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "QorImageReader.h"

namespace {

std::string imagePath;

void RemoveImage() {
  unlink(imagePath.c_str());
}

// A file of this process's own, made once, that no other program can have prepared; removed at exit.
const std::string& ImagePath() {
  if (imagePath.empty()) {
    char name[] = "/tmp/QorImageReaderFuzzer.XXXXXX";
    int descriptor = mkstemp(name);
    if (descriptor < 0) std::abort();
    close(descriptor);
    imagePath = name;
    std::atexit(RemoveImage);
  }
  return imagePath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(ImagePath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (QorPixelImage* image = QorPixelImage::CreateFromFile(ImagePath().c_str(), 0, 0)) {
    int width = 0, height = 0;
    image->GetSize(width, height);
    if (width <= 0 || height <= 0) std::abort();
    image->Release();
  }
  return 0;
}
