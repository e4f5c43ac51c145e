/*
 * Shows a message box chosen by an action name. The factory turns its untyped argument into that
 * name, and the command's constructor does all the work, so nothing is left to run afterwards.
 */
#include "QorExampleCommand.h"

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgNotify.h"
#include "QorMsgCatalog.h"

QorUnicodeString QorExampleText(const QorString& key, const QorUnicodeString& defaultText,
                                const QorUnicodeString* parameters, int count) {
  return QorMsgCatalog::BuildMessage(QorExampleCatalog, key, parameters, count, defaultText);
}

namespace {

QorUnicodeString AnswerOf(const QorString& action) {
  if (action == "Count") {
    const QorUnicodeString count = QorUnicodeString::FromInt(QorCommandHeader::GetHeaderCount(0));
    return QorExampleText("Count.Text", "The frame has {1} commands.", &count, 1);
  }
  // Every action other than Count ends here, including the empty one.
  return QorExampleText("Hello.Text", "Hello from the example module.");
}

}  // namespace

QorExampleCommand::QorExampleCommand(const QorString& action) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // Without a frame there is no document to own the box, so the command does nothing.
  if (!frame) return;
  // A box of the application window: the user answers it, then the toolkit destroys it.
  auto* box = new QorDlgNotify(frame->GetApplicationDocument(), "exampleBox", QorDlgNfyInformation);
  box->DisplayBlocked(AnswerOf(action), QorExampleText("Box.Title", "Example"));
  box->RequestDelayedDestruction();
}

QorBaseUnknown* QorCreateExampleCommand(void* argument) {
  // The argument must point to a QorString or be null; null gives an empty action and so the
  // greeting.
  const auto* action = static_cast<const QorString*>(argument);
  return new QorExampleCommand(action ? *action : QorString());
}
