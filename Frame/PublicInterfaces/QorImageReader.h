#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"

// An image file opened to learn its size. Only PNG files are read: the size comes from the file's header
// chunk, whose signature, length, fields and checksum must all be right; anything else is unreadable.
class QOR_FRAME_API QorPixelImage : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // The image of the file at path, with one reference held by the caller, or null when the file cannot be
  // read. The width and height hints are reserved for scaling readers and must be 0.
  static QorPixelImage* CreateFromFile(const char* path, int width = 0, int height = 0);

  // The size in pixels.
  void GetSize(int& width, int& height) const {
    width = _width;
    height = _height;
  }

 private:
  QorPixelImage(int width, int height) : _width(width), _height(height) {}
  int _width;
  int _height;
};
