#pragma once

#include <string>
#include <utility>

#include "QorApplicationFrame.h"
#include "QorTempDir.h"
#include "QorTypes.h"

// A frame built from definition text (docs/definition.md) for one test, with a settings folder of its own.
// The frame lives as long as the fixture; Restart destroys it and builds it again from the same definition
// and the same settings, as a second run of the application would.
//
//   QorTestFrame test(R"({"sections": [{"name": "Standard", "children": [{"name": "a", "command":
//   "a"}]}]})"); ASSERT_TRUE(test.Ok()) << test.Error();
class QorTestFrame {
 public:
  explicit QorTestFrame(std::string definition);
  ~QorTestFrame();
  QorTestFrame(const QorTestFrame&) = delete;
  QorTestFrame& operator=(const QorTestFrame&) = delete;

  // The text of a definition file of tests/data/definitions.
  static std::string DataDefinition(const std::string& fileName);

  bool Ok() const { return SUCCEEDED(_result); }
  HRESULT Result() const { return _result; }
  const std::string& Error() const { return _error; }
  l_QorApplicationFrame* Frame() const { return l_QorApplicationFrame::GetFrame(); }
  QorCmdWorkshop* Workshop() const;
  QorCmdWorkbench* Workbench() const;
  const QorTempDir& Settings() const { return _settings; }

  // Destroys the frame and builds a new one from the same definition; the settings folder is read again
  // from its files (unsaved values are lost, as at the end of a run).
  HRESULT Restart();
  // The definition the next Restart builds from: a new release of the application.
  void SetDefinition(std::string definition) { _definition = std::move(definition); }

 private:
  HRESULT Build();

  QorTempDir _settings;
  std::string _definition;
  HRESULT _result = E_FAIL;
  std::string _error;
};
