#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

// Hands the events of the widgets it is installed on to a function: the binding's drag and drop, which needs
// the mouse and drag events of peers of any Qt class.
class QorQtDragFilter : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  QorQtDragFilter(QObject* parent, Handler handler) : QObject(parent), _handler(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return _handler(watched, event); }

 private:
  Handler _handler;
};
