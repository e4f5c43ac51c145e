/*
 * Message boxes that get their answer from a policy instead of waiting for input. DisplayBlocked
 * shows the box, asks QorDlgReplyPolicy for a button, logs the record with that answer and hides
 * the box again. A box shown in another way is logged by VisibilityChanged as not blocking and
 * without an answer. The log and the reply settings are shared by the whole process until Clear or
 * Reset.
 */
#include "QorDlgNotify.h"

#include <deque>

#include "QorDiagnostics.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgNotify.cpp"

QOR_IMPLEMENT_CLASS(QorDlgNotify, QorDlgWindow, "QorFrame")

namespace {

unsigned BoxButtons(QorDlgStyle style) {
  // OK is present whatever the style; only the constructor that takes a button mask can leave it
  // out.
  unsigned buttons = 1u << QorDlgOKButton;
  if (style & (QorDlgWndCancel | QorDlgWndConfirm)) buttons |= 1u << QorDlgCancelButton;
  return buttons;
}

struct ReplyState {
  std::deque<int> queued;
  QorDlgReplyPolicy::AnswerFunction function;
  int defaultAnswer = QorDlgOKButton;
};

ReplyState& Replies() {
  static ReplyState state;
  return state;
}

std::vector<QorDlgBoxRecord>& Records() {
  static std::vector<QorDlgBoxRecord> records;
  return records;
}

}  // namespace

QorDlgNotify::QorDlgNotify(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgWindow(parent, name, style, BoxButtons(style)) {}

QorDlgNotify::QorDlgNotify(QorDialog* parent, const QorString& name, QorDlgStyle style, unsigned buttons)
    : QorDlgWindow(parent, name, style, buttons) {}

void QorDlgNotify::SetText(const QorUnicodeString& text) {
  if (_text && *_text == text) return;
  _text = text;
  Changed(QorDlgChange::Text);
}

QorUnicodeString QorDlgNotify::GetText() const {
  // Until a text is set, the box shows its resource text.
  return _text ? *_text : GetResourceText("Text");
}

int QorDlgNotify::DisplayBlocked(const QorUnicodeString& text, const QorUnicodeString& title) {
  SetText(text);
  SetTitle(title);
  return DisplayBlocked();
}

int QorDlgNotify::DisplayBlocked() {
  // Keeps the box alive to the end of the call, even if the answer function drops other references
  // to it.
  QorSmartPtr<QorDlgNotify> hold(this);
  QorDlgBoxRecord record{GetName(), GetTitle(), GetText(), GetStyle(), true, QorDlgNoButton};
  // Shown while the answer is chosen, so that a shell asking its user can draw it.
  _blocking = true;
  SetVisibility(QorDlgShow);
  record.answer = QorDlgReplyPolicy::Answer(*this, record);
  QorDlgBoxLog::Add(record);
  SetVisibility(QorDlgHide);
  _blocking = false;
  return record.answer;
}

void QorDlgNotify::VisibilityChanged() {
  QorDlgWindow::VisibilityChanged();
  // A blocking display writes its own record once the answer is known, so logging here too would
  // count it twice.
  if (_blocking || GetVisibility() != QorDlgShow) return;
  QorDlgBoxLog::Add({GetName(), GetTitle(), GetText(), GetStyle(), false, QorDlgNoButton});
}

const std::vector<QorDlgBoxRecord>& QorDlgBoxLog::GetRecords() {
  return Records();
}

void QorDlgBoxLog::Clear() {
  Records().clear();
}

void QorDlgBoxLog::Add(const QorDlgBoxRecord& record) {
  Records().push_back(record);
}

void QorDlgReplyPolicy::QueueAnswer(int button) {
  Replies().queued.push_back(button);
}

int QorDlgReplyPolicy::GetQueuedCount() {
  return static_cast<int>(Replies().queued.size());
}

void QorDlgReplyPolicy::SetAnswerFunction(AnswerFunction function) {
  Replies().function = std::move(function);
}

void QorDlgReplyPolicy::SetDefaultAnswer(int button) {
  Replies().defaultAnswer = button;
}

void QorDlgReplyPolicy::Reset() {
  Replies() = ReplyState();
}

int QorDlgReplyPolicy::Answer(const QorDlgNotify& box, const QorDlgBoxRecord& record) {
  ReplyState& state = Replies();
  int answer = state.defaultAnswer;
  // A queued answer goes first and is used up, then the answer function, then the default.
  if (!state.queued.empty()) {
    answer = state.queued.front();
    state.queued.pop_front();
  } else if (state.function) {
    answer = state.function(record);
  }
  // No button is accepted as an answer; a button the box lacks is reported and replaced with OK.
  if (answer == QorDlgNoButton || box.GetButton(answer)) return answer;
  QorSysCheckFailure(
      ("ExpressionCheck: the box " + record.windowName + " has no button " + QorString::FromInt(answer))
          .c_str(),
      QOR_SOURCE_PATH, __LINE__);
  return QorDlgOKButton;
}
