#pragma once

#include "QorDlgContainer.h"
#include "QorFrameExport.h"
#include "QorMsgCatalog.h"
#include "QorNotification.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorAcceleratorFrame;
class QorCommandHeader;
class QorDlgDialog;
class QorDlgEditor;
class QorDlgLabel;
class QorDlgPushButton;
class QorDlgRadioButton;
class QorDlgStdFile;
class QorDnDCustomize;
class QorIconBrowse;

// The command properties panel "HeaderResources" (docs/command-properties.md): the title, user alias, normal
// icon and accelerator of one command header, each edit going straight into the header, and the reset of one
// command or of every command of the Customize dialog's list to the definition's values.
//
// The Customize dialog makes one, hidden, and hands it the command selected on its Commands page
// (SetHeader). The filter customisation dialog makes one without header and without Customize dialog: the
// panel then runs in filter mode (no alias widgets, no icon area, no reset) and is read and written with
// SetValues and GetValues. Like every widget it belongs to its parent.
class QOR_MODULE_API QorHeaderResources : public QorDlgFrame {
  QOR_DECLARE_CLASS
 public:
  // header and customize may be null; neither is owned.
  QorHeaderResources(QorDialog* parent, QorCommandHeader* header, QorDnDCustomize* customize);
  ~QorHeaderResources() override;

  // "QorHeaderResources" at level 0, then the files of a QorDlgFrame.
  QorString GetResourceFilename(int level) const override;

  // The command to show and edit from now on.
  void SetHeader(QorCommandHeader* header);
  QorCommandHeader* GetHeader() const { return _header; }
  // Shows the header's current title, accelerator, alias and icon, and announces its accelerator to the
  // subscribers of its SetAcceleratorEvent. Nothing without a header.
  void RefreshFromHeader();

  // Filter mode: what the panel shows, and what the user typed (the alias is always empty).
  void SetValues(const QorUnicodeString& title, const QorUnicodeString& accelerator, const QorString& icon);
  void GetValues(QorUnicodeString& title, QorUnicodeString& accelerator, QorUnicodeString& alias) const;

  void GetAcceleratorText(QorUnicodeString& text) const;
  QorDlgEditor* GetTitleEditor() const { return _edTitle; }
  // The Customize dialog closes: a title or accelerator in the editors that differs from the command's goes
  // through the checks of a typed one, and into the command when they pass.
  void ApplyPendingEdits();
  // 8 makes the accelerator editor usable, 16 greys it.
  void SetAcceleratorSensitivity(int state);

  // The icon browser the icon button opened, or null; the browser clears it when it closes.
  QorIconBrowse* GetIconBrowser() const { return _iconBrowser; }
  void SetIconBrowser(QorIconBrowse* browser) { _iconBrowser = browser; }

  bool IsFilterMode() const { return _filterMode; }

  // Callbacks of the panel's widgets and of the boxes it opens.
  void TitleCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void AliasCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void AcceleratorCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void EditIconCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void FileBrowserCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void FileSelectedCB(QorCommand* from, QorNotification* notification, QorCallbackData data);
  void FileClosedCB(QorCommand* from, QorNotification* notification, QorCallbackData data);
  void ResetCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ResetOKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ResetCloseCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void TitleWarningOKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void AliasWarningOKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void IconWarningOKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // The panel's own style, and that of the frame that holds its widgets.
  static constexpr QorDlgStyle Style = 0x10C0000;
  static constexpr QorDlgStyle ResFrameStyle = 0xC0001;
  // The icon shown while a command has none.
  static constexpr const char* EmptyIcon = "I_Empty";

 private:
  void ReadMessages();
  bool IsFilterHost() const;
  void BuildWidgets();
  void BuildBanner();
  void BuildTitleAndAlias();
  void BuildIconArea();
  void BuildAcceleratorFrame();
  void ShowIcon(const QorString& name);
  // The other header whose title clashes with text and makes it refused: a macro command's, in any case.
  QorCommandHeader* FindRefusingTitleClash(const QorUnicodeString& text) const;
  QorCommandHeader* FindAliasClash(const QorUnicodeString& text) const;
  // Shows a warning box of the panel; ok is the callback that puts the editor back.
  void ShowWarning(const QorUnicodeString& text,
                   void (QorHeaderResources::*ok)(QorCommand*, QorNotification*, QorCallbackData));
  void CloseWarning(QorCommand* sender,
                    void (QorHeaderResources::*ok)(QorCommand*, QorNotification*, QorCallbackData));
  // The line of the Customize dialog's command list that is the only selected one, or -1.
  int SingleSelectedLine() const;
  void RenameSelectedLine(const QorUnicodeString& title);
  QorUnicodeString ResetTitleOf(const QorCommandHeader* header) const;
  void ResetToDefaults(QorCommandHeader* header) const;
  void ResetOne();
  void ResetAll();
  void ShowHeaderValues();
  void CloseResetDialog();

  QorCommandHeader* _header = nullptr;
  QorDlgFrame* _resFrame = nullptr;
  QorAcceleratorFrame* _accelFrame = nullptr;
  QorDlgLabel* _laTitle = nullptr;
  QorDlgEditor* _edTitle = nullptr;
  QorDlgLabel* _alias = nullptr;
  QorDlgEditor* _aliasText = nullptr;
  QorDlgLabel* _laIconNormal = nullptr;
  QorDlgPushButton* _edIconNormal = nullptr;
  QorDlgPushButton* _iconFileBrowser = nullptr;
  QorDlgStdFile* _fileBrowser = nullptr;
  QorDlgLabel* _iconPict = nullptr;
  QorDlgDialog* _resetDialog = nullptr;
  QorDlgRadioButton* _radioButton1 = nullptr;
  QorDlgPushButton* _resetButtons = nullptr;
  QorUnicodeString _aliasWarningText;
  QorUnicodeString _titleWarningText;
  QorMsg _titleWarningMsg;
  QorMsg _aliasWarningMsg;
  QorDnDCustomize* _customize = nullptr;
  QorIconBrowse* _iconBrowser = nullptr;
  QorString _hostTitle;
  QorDlgFrame* _icons = nullptr;
  bool _filterMode = false;
};
