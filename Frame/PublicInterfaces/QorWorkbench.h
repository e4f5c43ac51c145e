#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorAfrApp;
class QorWorkbench;

using QorListOfQorWorkbench = QorList<QorWorkbench*>;

// The frame's workbench registry: every workbench (and workshop) a user can start, known by name and title,
// with its father workshop, its accelerator and the app that starts it. The registry also keeps the ordered
// favourite workbenches of the start menu, the forbidden (locked) workbenches and the user workbenches,
// which it stores in the settings repositories "AfrCustomizeStartMenu" and "AfrCustomizeUserWorkbenches"
// (docs/workbenches.md).
//
// The registry holds one reference to each entry; a caller that keeps an entry beyond the next change of the
// registry holds its own reference. The registry works by names and titles and knows nothing of the tree.
class QOR_FRAME_API QorWorkbench : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // The start menu holds at most this many favourites.
  static constexpr int MaxFavorites = 12;

  // --- Look-ups ---
  // The entry of that name, or null.
  static QorWorkbench* GetWorkbench(const QorString& name);
  // The first entry (in registration order) whose title is title; else the workbench started by the app
  // shown under that title (l_QorAfrApp::GetAppFromTitle); null when none.
  static QorWorkbench* GetWorkbenchFromTitle(const QorUnicodeString& title);
  // Every entry, in registration order.
  static QorListOfQorWorkbench GetWorkbenches();
  // 1 when an app starts the workbench of that name, else 0.
  static int IsInAppsList(const QorString& name);

  // --- Registration ---
  // Registers an entry; answers it, or null when the name is empty or already registered. A father that is
  // not registered yet is looked up again by each GetFather.
  static QorWorkbench* RegisterWorkbench(const QorString& name, const QorUnicodeString& title,
                                         const QorString& fatherName = QorString(), int transient = 0);

  // Drops every entry, app, favourite, forbidden title and stored accelerator of this run; the settings stay.
  // The frame calls it when it is destroyed.
  static void ClearRegistry();

  // --- Favourites (ordered, at most MaxFavorites) ---
  // The favourite workbenches in order. A favourite whose workbench is not registered (yet) is a null entry
  // when keepUnregistered is 1 and is left out when it is 0.
  static QorListOfQorWorkbench GetFavWorkbenches(int keepUnregistered);
  // Replaces the favourites by the given workbenches, in order, skipping null entries and repeats, and
  // stores them. Answers 0, or 1 when the list was cut to MaxFavorites entries.
  static int SetFavWorkbenches(const QorListOfQorWorkbench& favourites);

  // --- Forbidden (locked) workbenches, by title ---
  // The list being edited in this run; it takes effect at the next start.
  static const QorListOfQorUnicodeString& GetCurrentListOfForbiddenWkbs();
  static void SetCurrentListOfForbiddenWkbs(const QorListOfQorUnicodeString& titles);
  // Writes the current list to "AfrCustomizeStartMenu" ("NbForbiddenWkbs", "ForbiddenWorkbenches") and saves
  // the repository. S_OK, or E_FAIL when the repository is missing or refuses the values.
  static HRESULT WriteForbiddenWkbsInSettings();
  // Reads the forbidden list stored by an earlier run: it becomes both the list in effect and the current
  // list. Nothing changes when the repository has no such values.
  static HRESULT ReadForbiddenWkbsFromSettings();

  // --- Start-up ---
  // Applies what earlier runs stored: user workbenches, forbidden list, favourites, favourite apps and
  // accelerators. The frame calls it once the definitions are loaded.
  static void RestoreFromSettings();

  // --- User workbenches ---
  // Registers a user workbench of the workshop named and appends its entry to "AfrCustomizeUserWorkbenches";
  // it also gets an app of the same title and joins the favourites. Answers 0; -1 when the favourites were
  // full (the workbench is created all the same, without being a favourite); 1 when refused (empty name,
  // title or workshop name, a name already registered or the workshop's own). The frame's current workshop
  // is the frame's to name (QorApplicationFrame::CreateUserWorkbench).
  static int CreateUserWorkbench(const QorString& name, const QorUnicodeString& title,
                                 const QorString& workshopName);
  // Removes the user workbench of that name from the registry, the favourites and the settings, renumbering
  // the remaining settings entries without gaps. Answers 0 when something was removed, 1 otherwise. A
  // workbench of the definition is never removed.
  static int DestroyUserWorkbench(const QorString& name);

  // --- The next workbench to start ---
  // The workbench a workshop starts when it starts its initial workbench, when set (the start menu sets it).
  static void SetNextWorkbench(const QorString& name);
  static const QorString& GetNextWorkbench();
  static void ResetNextWorkbench();

  // --- One entry ---
  const QorString& GetName() const { return _name; }
  const QorUnicodeString& GetTitle() const { return _title; }
  // Changes the title here and on the app made for a user workbench; the settings are not touched.
  void SetTitle(const QorUnicodeString& title);
  // The entry of the father workshop, or null.
  QorWorkbench* GetFather() const;
  const QorString& GetFatherName() const { return _fatherName; }
  // A transient workbench is never offered as a favourite.
  int IsTransient() const { return _transient; }
  int IsUserWorkbench() const { return _user; }
  // 1 when the title is in the forbidden list in effect in this run.
  int IsForbidden() const;
  // The first app (in registration order) that starts this workbench, or null.
  QorAfrApp* GetApp() const;
  const QorString& GetAccelerator() const { return _accelerator; }
  // Gives the workbench an accelerator (empty: none); with store 1 it is kept in "AfrCustomizeStartMenu"
  // for the next runs. S_OK, or E_FAIL when it could not be stored.
  HRESULT SetAccelerator(const QorString& accelerator, int store);

  QorWorkbench(const QorString& name, const QorUnicodeString& title, const QorString& fatherName,
               int transient, int user);
  ~QorWorkbench() override;

 private:
  friend class QorWorkbenchRegistryAccess;
  QorString _name;
  QorUnicodeString _title;
  QorString _fatherName;
  QorString _accelerator;
  int _transient = 0;
  int _user = 0;
};
