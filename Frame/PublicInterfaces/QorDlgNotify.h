#pragma once

#include <functional>
#include <vector>

#include "QorDlgWindow.h"
#include "QorFrameExport.h"

// Styles of message boxes.
inline constexpr QorDlgStyle QorDlgNfyWarning = 0x8000000;
inline constexpr QorDlgStyle QorDlgNfyInformation = 0x10000000;
inline constexpr QorDlgStyle QorDlgNfyMultiline = 0x100000;  // the text may span several lines
inline constexpr QorDlgStyle QorDlgNfyScrolled = 0x40000;    // a long text scrolls

// A message box: a title and a text, an OK button, and a Cancel button as well with QorDlgWndCancel or
// QorDlgWndConfirm. Its texts are those set by code, else its resource texts "Title" and "Text".
//
// Shown with SetVisibility(2), it stays until the user presses a button (its OK and Cancel notifications);
// DisplayBlocked shows it modally and answers the button pressed, chosen by the reply policy. Every box shown
// is kept in the box log.
class QOR_FRAME_API QorDlgNotify : public QorDlgWindow {
  QOR_DECLARE_CLASS
 public:
  QorDlgNotify(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  void SetText(const QorUnicodeString& text);
  QorUnicodeString GetText() const;
  bool IsWarning() const { return HasStyle(QorDlgNfyWarning); }
  bool IsInformation() const { return HasStyle(QorDlgNfyInformation); }

  // Shows the box with that text and title until the user answers; answers QorDlgOKButton,
  // QorDlgCancelButton, or QorDlgNoButton when the box was closed. The box is hidden again after.
  int DisplayBlocked(const QorUnicodeString& text, const QorUnicodeString& title);
  // The same with its current texts.
  int DisplayBlocked();

 protected:
  QorDlgNotify(QorDialog* parent, const QorString& name, QorDlgStyle style, unsigned buttons);
  void VisibilityChanged() override;

 private:
  std::optional<QorUnicodeString> _text;
  bool _blocking = false;
};

// One message box shown, as the log keeps it.
struct QorDlgBoxRecord {
  QorString windowName;
  QorUnicodeString title;
  QorUnicodeString text;
  QorDlgStyle style = 0;
  bool blocking = false;
  // The button a blocking box answered; QorDlgNoButton for a box that was not blocking.
  int answer = QorDlgNoButton;
};

// Every message box shown since the last Clear, in order.
class QOR_FRAME_API QorDlgBoxLog {
 public:
  static const std::vector<QorDlgBoxRecord>& GetRecords();
  static void Clear();
  static void Add(const QorDlgBoxRecord& record);
};

// Answers blocking message boxes in place of a person: the answers queued first, in order; else the answer
// function (the host's shell asks its user); else the default answer, OK unless set.
class QOR_FRAME_API QorDlgReplyPolicy {
 public:
  using AnswerFunction = std::function<int(const QorDlgBoxRecord& box)>;

  static void QueueAnswer(int button);
  static int GetQueuedCount();
  static void SetAnswerFunction(AnswerFunction function);
  static void SetDefaultAnswer(int button);
  // No queued answers, no function, OK by default.
  static void Reset();

  // The answer for a box about to block. A button the box does not have is refused with a check failure and
  // answered as OK.
  static int Answer(const QorDlgNotify& box, const QorDlgBoxRecord& record);
};
