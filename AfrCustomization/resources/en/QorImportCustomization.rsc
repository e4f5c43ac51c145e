# Widget texts of the Import customization dialog, in English.
Title = Import
ChangesLabel.Title = What the file changes, then its conflicts:
changeList.ShortHelp = The changes of the file, context by context, then its conflicts
replaceCheck.Title = Replace my customization (otherwise merge the file into it)
acceptCheck.Title = Accept the conflicts
ConflictMark = conflict:
NoChange = The file changes nothing.
NotAccepted = Accept the conflicts to import this file, or cancel.
importWarning.Title = Warning
