#include "QorQtIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cstdlib>

namespace {

const char* FolderOf(QorQtIcons::Size size) {
  switch (size) {
    case QorQtIcons::Size::Small:
      return "small";
    case QorQtIcons::Size::Normal:
      return "normal";
    case QorQtIcons::Size::Large:
      return "large";
  }
  return "normal";
}

// The file of an icon: the folder of its size first, then the other sizes, then the folder itself.
QString FileOf(const QString& name, QorQtIcons::Size size) {
  const char* path = std::getenv("QorGraphicPath");
  if (!path || name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.')) return {};
  const QStringList folders{FolderOf(size), "normal", "large", "small", "."};
  for (const QString& root : QString::fromUtf8(path).split(':', Qt::SkipEmptyParts))
    for (const QString& folder : folders) {
      QFileInfo file(QDir(root).filePath(folder + "/" + name + ".png"));
      if (file.isFile()) return file.filePath();
    }
  return {};
}

}  // namespace

QIcon QorQtIcons::Find(const QorString& name, Size size) {
  // Icons are looked up once per name and size: toolbars and lists ask for the same ones again and again.
  static QHash<QString, QIcon> cache;
  const QString qname = QString::fromUtf8(name.c_str());
  const QString key = qname + '#' + FolderOf(size);
  if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
  const QString file = FileOf(qname, size);
  QIcon icon = file.isEmpty() ? QIcon() : QIcon(file);
  cache.insert(key, icon);
  return icon;
}

int QorQtIcons::Pixels(Size size) {
  switch (size) {
    case Size::Small:
      return 16;
    case Size::Normal:
      return 24;
    case Size::Large:
      return 32;
  }
  return 24;
}
