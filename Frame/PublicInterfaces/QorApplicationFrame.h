#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "QorCmdAccess.h"
#include "QorCommand.h"
#include "QorFrameExport.h"
#include "QorPalette.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorDlgDialog;
class QorDlgWindow;
class QorFrmContext;
class QorHeaderAttributes;
class QorSettingRepository;

// The application frame: the one object that holds the command-access tree. It is itself the container of
// the global sections (its children), and the workshops follow it in its sibling chain, the global workshop
// "Global" first. It holds the preference tree of saved customisation, the chain of user command headers and
// the application window in which toolbars are shown.
//
// A frame is built from a definition (docs/definition.md) and lives until DestroyFrame; GetFrame answers null
// before and after, and every service then does nothing. Building it reads the customisation saved by earlier
// runs from the frame configuration repository and applies it over the standard tree (docs/command-model.md).
class QOR_FRAME_API l_QorApplicationFrame : public QorCmdContainer {
  QOR_DECLARE_CLASS
 public:
  // The frame, or null while there is none.
  static l_QorApplicationFrame* GetFrame();

  // Builds the frame from a definition file, or from definition text. Answers S_OK; E_FAIL with the reason
  // in error (the place in the definition, e.g. "sections[2].children[0].command: not a string") when the
  // definition is refused or a frame exists already; nothing of a refused definition is kept.
  // beforeSavedContent, when given, runs once the frame is the frame of the process and before what earlier
  // runs saved is applied: the place to load the modules whose commands the saved toolbars may hold, so that
  // their headers exist when the saved content is read.
  static HRESULT CreateFromDefinitionFile(const QorString& path, QorString* error = nullptr,
                                          const std::function<void()>& beforeSavedContent = {});
  static HRESULT CreateFromDefinitionText(const QorString& text, QorString* error = nullptr,
                                          const std::function<void()>& beforeSavedContent = {});
  // Destroys the frame with its tree, headers and workbench registry, and clears the frame globals.
  static void DestroyFrame();

  // Workshops.
  QorCmdWorkshop* GetCurrentWorkshop() const { return _currentWorkshop; }
  // Makes a workshop of the frame current (null: none): the sections of the context left leave the frame,
  // those of the new one are merged in, and the views are rebuilt.
  HRESULT SetCurrentWorkshop(QorCmdWorkshop* workshop);
  // The workshop of that name among those following the frame, or null.
  QorCmdWorkshop* GetWorkshop(const QorString& name) const;
  QorCmdWorkshop* GetGlobalWorkshop() const;

  // A module's own section, standard as the definition's sections are: marked as module's (SetModule), it
  // goes at frame level (under the action-bar root for an action-bar section when that layout is on) before
  // the section named like reference (null, or none there: at the end) and shows in every context. Nothing
  // of it is saved until the user customises it; the user's copies of it that the current contexts keep come
  // in front of it, as they do for the definition's sections, and wait for it in a run without the module.
  // On S_OK the frame owns the section. E_INVALIDARG for a null section, one in a tree, one of the user's
  // (persistence 0), an empty name or module; E_FAIL when the frame level has a section of that name that is
  // not a user's copy of this module's (the application's, the user's own, or the module's added already).
  HRESULT AddModuleSection(QorCmdContainer* section, const QorString& module,
                           const QorCmdContainer* reference = nullptr);

  // The preference tree: a chain of workshop skeletons linked by GetNext. SetPreferences takes over the
  // caller's reference to the new head; the former chain is released unless it is the new one.
  QorCmdWorkshop* GetPreferences() const { return _preferences; }
  void SetPreferences(QorCmdWorkshop* head);

  // The chain of user command headers (records linked by GetNext). SetUserHeaders takes over the caller's
  // reference to the new head and never releases the former one: a caller that cuts records off the chain
  // releases them itself, as it does with SetNext.
  QorHeaderAttributes* GetUserHeaders() const { return _userHeaders; }
  void SetUserHeaders(QorHeaderAttributes* head);
  // Keeps an argument string of a user header for the frame's life (the frame deletes it).
  void AddUserHeaderArg(QorString* argument);

  // The application window (a document window, QorDlgDocument) in which the toolbars are shown; it is also
  // the main window that dialogs take as parent. It exists with the frame and stays hidden until the
  // application opens it.
  QorDlgWindow* GetApplicationDocument() const;
  QorDlgWindow* GetMainWindow() const;
  // Shows the application window and the toolbars of the current context in it; from then on the toolbars
  // follow every change of context. S_OK, or S_FALSE when it is open already.
  HRESULT OpenApplicationWindow();
  bool IsApplicationWindowOpen() const;

  // The frame's menu bar: the section the definition marks "menuBar", or null. When that section is
  // destroyed (a restore that puts back another copy, for instance), the menu bar becomes the frame-level
  // section of the same name, or none: the frame never names a freed menu bar.
  QorCmdContainer* GetFrameMenu() const { return _frameMenu; }
  void SetFrameMenu(QorCmdContainer* menu);

  // Tooltips: 1 on, 0 off. The definition gives the first value, "Balloons" of "FrameGeneral" the user's
  // (read when the frame starts). Setting them shows or hides the tooltips of every toolbar at once and
  // records the choice in "FrameGeneral", unless the administrator locked it.
  int GetBalloons() const { return _balloons; }
  void SetBalloons(int balloons);
  // How the toolbars are drawn, read from "FrameGeneral" when the frame starts (docs/settings.md): small
  // icons ("IconSize" "small"; large ones otherwise), the long help shown in tooltips without asking
  // ("LongHelpIsDisplayedAutomatically", on unless "FALSE").
  bool HasSmallIcons() const { return _smallIcons; }
  bool IsLongHelpShownAutomatically() const { return _longHelpShownAutomatically; }
  const QorUnicodeString& GetReleaseName() const { return _releaseName; }
  void SetReleaseName(const QorUnicodeString& name) { _releaseName = name; }
  // An advanced frame offers its users the tools of power users (the "User" category of the Customize
  // dialog's Commands page, user commands): the definition's "advanced". Off by default.
  bool IsAdvanced() const { return _advanced; }
  void SetAdvanced(bool advanced) { _advanced = advanced; }

  // The events announced on the frame's callback manager when toolbars are locked and unlocked.
  static const char* LockTlbEvent();
  static const char* UnlockTlbEvent();

  // The current context (never null while the frame exists).
  QorFrmContext* GetContext() const { return _context.get(); }

  // Writes what the frame keeps between runs into its configuration repository and saves it: "Version",
  // "FrameConfiguration" (the preference tree; deleted when it is empty), "FrameCommands" (the user headers,
  // when there are some) and the forbidden workbenches. A key the repository refuses (an administrator's
  // lock) does not stop the others: every key that may be written is, and the repository is saved. S_OK, or
  // E_FAIL when the repository is missing, refuses a changed value or cannot be saved; GetUnsavedSettings
  // then names what was not saved.
  HRESULT SaveFrameConfiguration();
  // What the last SaveFrameConfiguration could not save: the keys refused, or the repository's name when
  // the repository itself could not be saved. Empty after a save that kept everything.
  const QorListValQorString& GetUnsavedSettings() const { return _unsavedSettings; }

  // Empty unless an administrator locked "Version" or "FrameConfiguration" of the frame configuration: then
  // no customisation of the tree could ever be saved, and the editing services refuse it up front. The text
  // says which key of which repository is locked, for the user.
  QorString GetCustomizationLock() const;
  bool IsCustomizationLocked() const { return !GetCustomizationLock().IsEmpty(); }

  void FillViews(QorDlgWindow* window) override;

  // Frame side: called by a workshop whose current workbench changes.
  void CurrentWorkbenchChanged(QorCmdWorkshop* workshop, QorCmdWorkbench* left, QorCmdWorkbench* entered);

  l_QorApplicationFrame();
  ~l_QorApplicationFrame() override;

 protected:
  QorCmdAccess* Copy() const override;

 private:
  friend class QorFrameBuilder;
  friend void QorApplyGeneralSettings(l_QorApplicationFrame& frame);
  struct Window;

  // Makes frame the frame of the process.
  static void Install(l_QorApplicationFrame* frame);

  void LeaveContext(QorCmdContainer* context, int mode);
  // mode: the local mark the copies get; below 0 none, and only the user's sections join. only: the name of
  // the one section to bring (null: all of them).
  void EnterContext(QorCmdContainer* context, int mode, const QorString* only = nullptr);
  // The sections the user made for no context in particular, which the global workshop keeps, join the
  // frame level for the whole run (unless the global workshop is the current one, which brings them).
  void EnterGlobalSections();
  void RefreshViews();

  QorCmdWorkshop* _currentWorkshop = nullptr;
  QorCmdWorkshop* _preferences = nullptr;
  QorHeaderAttributes* _userHeaders = nullptr;
  std::vector<std::unique_ptr<QorString>> _userHeaderArgs;
  QorListValQorString _unsavedSettings;
  QorCmdContainer* _frameMenu = nullptr;
  QorCallback _frameMenuGone = 0;
  int _balloons = 1;
  bool _advanced = false;
  bool _smallIcons = false;
  bool _longHelpShownAutomatically = true;
  QorUnicodeString _releaseName;
  std::unique_ptr<QorFrmContext> _context;
  std::unique_ptr<Window> _window;
};

// The layout of the frame's window. Its callback manager (the frame's own) announces the toolbar layout
// events, LockTlbEvent and UnlockTlbEvent, to the functions subscribed to them.
class QOR_FRAME_API QorFrmLayout {
 public:
  // The frame's layout, or null without a frame.
  static QorFrmLayout* GetCurrentLayout();
  QorCallbackManager* GetCallbackManager() const;
};

// Services of the frame reached without the frame object.
class QOR_FRAME_API QorApplicationFrame {
 public:
  static l_QorApplicationFrame* GetFrame() { return l_QorApplicationFrame::GetFrame(); }
  // The frame's workshop named "Global", or null without a frame.
  static QorCmdWorkshop* GetGlobalWorkshop();
  // A user workbench of the frame's current workshop (QorWorkbench::CreateUserWorkbench, same answers): 1
  // without a frame or a current workshop.
  static int CreateUserWorkbench(const QorString& name, const QorUnicodeString& title);
  // Shows the busy cursor until the current callback returns (the application's busy cursor).
  static void SetBusyCursor();
  // The release name of the application ("" without a frame).
  static QorUnicodeString GetReleaseName();
};

// Frame globals. The Customize dialog sets them while it is open; the frame clears them with the frame.
// The open Customize dialog, or null.
QOR_FRAME_API extern QorDlgDialog* CustomizeCommand;
// Non-zero while the user customises the frame.
QOR_FRAME_API extern int QorFrmCustomizeMode;
QOR_FRAME_API extern unsigned char _usingCustomize;
QOR_FRAME_API extern unsigned char _staticCurrentLoader;
// 1 once the Customize dialog was used in this run.
QOR_FRAME_API extern unsigned char CustomizeWasUsed;
// The frame configuration repository (null until someone obtains it), named by saveFileBaseName.
QOR_FRAME_API extern QorSettingRepository* QorFrmCfgSettings;
QOR_FRAME_API extern QorString saveFileBaseName;
// The version of the frame configuration this frame writes; a newer stored one is not read.
QOR_FRAME_API extern int maximalVersion;
