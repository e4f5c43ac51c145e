#pragma once

// Frame-internal: what the user saved under an earlier definition, applied to this one (docs/settings.md,
// "When the definition changed since your last run").

#include "QorString.h"

class QorCmdAccess;
class QorCmdWorkshop;

// The accelerator, title, alias and icons the user gave the command under its former identifier become the
// header's of identifier id: the records move to id unless id has its own already.
void QorMoveHeaderRecords(const QorString& former, const QorString& id);

// Sections of a workbench that the definition moved there from another workbench (a former name
// "Workshop/Workbench/Section") take what the user saved at the former place, unless the user saved something
// at the new place already. preferences is the head of the preference tree, which may gain workshops.
void QorMoveSavedSections(QorCmdWorkshop& preferences, const QorCmdAccess* liveWorkshops);

// Brings the saved workshop up to date with the live one it is applied over: sections and menus found
// through their former names take their new names, starters and ghosts of a command found through its former
// identifier name the new identifier. Each change is made in saved itself, so that the next save writes it.
void QorUpgradeSavedWorkshop(QorCmdWorkshop& saved, const QorCmdWorkshop& live);

// What of saved cannot be applied to live: a copy of saved without it (one reference, the caller's). Starters
// of commands no header has, and what the user changed in sections and workbenches the definition no longer
// has, are left out and reported (QorReportError) with where they were; saved keeps them, so that no save
// of this run loses them.
QorCmdWorkshop* QorApplicableCopy(const QorCmdWorkshop& saved, const QorCmdWorkshop& live,
                                  const QorString& repositoryPath);

// Whether node is a starter of a command no header of this frame has (neither by its identifier nor by a
// former one): a starter saved under an earlier definition that this one cannot show.
bool QorIsStarterOfMissingCommand(const QorCmdAccess& node);
