#pragma once

#include <QIcon>

#include "QorString.h"

// The icons of the model's widgets, by name: the PNG files of the graphic path ($QorGraphicPath, folders
// separated by ':'), each folder holding them in its size folders small (16 pixels), normal (24) and large
// (32), or flat. A name without a file gives an empty icon.
class QorQtIcons {
 public:
  enum class Size { Small, Normal, Large };
  static QIcon Find(const QorString& name, Size size);
  static int Pixels(Size size);
};
