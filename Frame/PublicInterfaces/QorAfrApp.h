#pragma once

#include <vector>

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

// A node of the frame's apps model: an app, or a list of apps (the favourite apps of the start menu). A
// list's children are visited from GetFirstChild, then GetNext of each child.
class QOR_FRAME_API QorAfrAbstractApps : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  const QorString& GetName() const { return _name; }
  const QorUnicodeString& GetTitle() const { return _title; }
  // The app's type: 0 for an ordinary app; other types show a title suffix (l_QorAfrApp).
  int GetType() const { return _type; }
  // First child of a list; null for an app.
  virtual QorAfrAbstractApps* GetFirstChild() const { return nullptr; }
  // The next child of the list that holds this node, or null.
  QorAfrAbstractApps* GetNext() const { return _next; }

 protected:
  QorAfrAbstractApps(const QorString& name, const QorUnicodeString& title, int type);
  void SetTitleText(const QorUnicodeString& title) { _title = title; }

 private:
  friend class QorAfrAppsList;
  QorString _name;
  QorUnicodeString _title;
  int _type = 0;
  QorAfrAbstractApps* _next = nullptr;  // set by the list that holds the node
};

// An ordered list of apps. It holds a reference to each child.
class QOR_FRAME_API QorAfrAppsList : public QorAfrAbstractApps {
  QOR_DECLARE_CLASS
 public:
  explicit QorAfrAppsList(const QorString& name);
  ~QorAfrAppsList() override;

  QorAfrAbstractApps* GetFirstChild() const override;
  int GetNumberOfChildren() const { return static_cast<int>(_children.size()); }
  // Replaces the children, in order.
  void SetChildren(const std::vector<QorAfrAbstractApps*>& children);

 private:
  std::vector<QorSmartPtr<QorAfrAbstractApps>> _children;
};

// An app: a titled entry of the start menu that starts a workbench.
class QOR_FRAME_API QorAfrApp : public QorAfrAbstractApps {
  QOR_DECLARE_CLASS
 public:
  // The name of the workbench the app starts.
  const QorString& GetWorkbenchToStart() const { return _workbench; }
  // The title followed by the suffix of the app's type: the text the start menu shows.
  QorUnicodeString GetDisplayTitle() const;

 protected:
  QorAfrApp(const QorString& name, const QorUnicodeString& title, const QorString& workbench, int type);

 private:
  QorString _workbench;
};

// The frame's apps: every app registered from the definition and for the user workbenches, and the favourite
// apps. Titles shown with several stars before the closing parenthesis ("Web*)") tell apart apps that have
// the same title and type: each star picks the next such app (docs/workbenches.md).
class QOR_FRAME_API l_QorAfrApp : public QorAfrApp {
  QOR_DECLARE_CLASS
 public:
  // Registers an app; answers it, or null when the name or workbench is empty, the name is already taken or
  // the type is negative.
  static l_QorAfrApp* RegisterApp(const QorString& name, const QorUnicodeString& title,
                                  const QorString& workbench, int type = 0);
  static l_QorAfrApp* GetApp(const QorString& name);
  // Every app, in registration order.
  static QorList<l_QorAfrApp*> GetApps();
  // The app shown under title (its title, or its display title with or without stars), favourite apps first;
  // null when none.
  static l_QorAfrApp* GetAppFromTitle(const QorUnicodeString& title);
  // The favourite apps, a list whose children are apps. The list object lives as long as the registry.
  static QorAfrAbstractApps* GetFavoriteList();
  // The suffix shown after the title of an app of that type: empty for type 0 and for types without one.
  static QorUnicodeString GetAppTitleSuffixFromType(int type);
  static void SetAppTitleSuffix(int type, const QorUnicodeString& suffix);
  // Appends the display titles of all apps, in registration order, made unique as the start menu shows them.
  static void RetrieveAllAppsTitle(QorListOfQorUnicodeString& titles);
  // Makes the favourite apps and the favourite workbenches agree. The side changed since the last
  // synchronisation is the reference; when both changed, the apps are the reference if appsWin is 1, the
  // workbenches otherwise. force 1 synchronises from that reference even when nothing changed. Answers 1 when
  // a side was rewritten, 0 otherwise.
  static int SynchronizeFavoriteApps(int appsWin, int force);

  l_QorAfrApp(const QorString& name, const QorUnicodeString& title, const QorString& workbench, int type);
  ~l_QorAfrApp() override;

 private:
  friend class QorWorkbench;
  void Retitle(const QorUnicodeString& title) { SetTitleText(title); }
};

// Edits the favourite apps on the user's behalf.
class QOR_FRAME_API QorAfrListAppsController {
 public:
  // Replaces the favourite apps by the apps shown under the given titles, in order (titles that show no app
  // are skipped, an app is taken once), and stores them. Answers the number of favourite apps.
  static int UpdateFavoriteList(const QorListOfQorUnicodeString& titles);
};
