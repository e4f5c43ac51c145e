#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <functional>

// The Qt windows of the binding: the close box and Escape go to the model, which decides whether the window
// goes; the peer is hidden when the model hides it.
class QorQtDialog : public QDialog {
 public:
  using QDialog::QDialog;
  std::function<void()> onClose;
  std::function<void()> onEscape;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (onClose) onClose();
  }
  void reject() override {
    if (onEscape) onEscape();
  }
};

// The application window: closing it ends the application.
class QorQtMainWindow : public QMainWindow {
 public:
  using QMainWindow::QMainWindow;
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (onClose) onClose();
  }
};
