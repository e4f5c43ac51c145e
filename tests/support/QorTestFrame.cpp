/*
 * Runs the one global frame on a private settings folder: the folder is set before the frame is
 * built, and the frame goes before the folder does.
 */
#include "QorTestFrame.h"

#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"

QorTestFrame::QorTestFrame(std::string definition) : _definition(std::move(definition)) {
  l_QorApplicationFrame::DestroyFrame();
  QorFrameEnvironment::SetSettingsDirectory(QorString(_settings.str()));
  Build();
}

QorTestFrame::~QorTestFrame() {
  // The members outlive this body, so the folder in _settings still exists while the frame and the
  // repositories are torn down.
  l_QorApplicationFrame::DestroyFrame();
  QorSettingRepository::ResetAll();
  QorFrameEnvironment::Reset();
}

std::string QorTestFrame::DataDefinition(const std::string& fileName) {
  return QorReadFile(std::filesystem::path(QOR_TEST_DATA_DIR) / "definitions" / fileName);
}

QorCmdWorkshop* QorTestFrame::Workshop() const {
  return Frame() ? Frame()->GetCurrentWorkshop() : nullptr;
}

QorCmdWorkbench* QorTestFrame::Workbench() const {
  return Workshop() ? Workshop()->GetCurrentWorkbench() : nullptr;
}

HRESULT QorTestFrame::Restart() {
  l_QorApplicationFrame::DestroyFrame();
  return Build();
}

HRESULT QorTestFrame::Build() {
  QorSettingRepository::ResetAll();
  QorString error;
  // A failure does not throw: the constructor drops the returned code, and Ok and Error report it
  // from these members.
  _result = l_QorApplicationFrame::CreateFromDefinitionText(QorString(_definition), &error);
  _error = error.str();
  return _result;
}
