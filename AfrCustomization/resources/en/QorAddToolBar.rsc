# Widget texts of the New toolbar dialog, in English.
Title = New Toolbar
NewNameLabel.Title = Toolbar name:
NewName.ShortHelp = The title of the new toolbar
workbenchLabel.Title = Copy from workbench:
toolbarsLabel.Title = Toolbar to copy:
WorkbenchList.ShortHelp = The other workbenches of this workshop
CopyName.ShortHelp = Choose a toolbar to start from a copy of its commands
CopyFrom.Title = Copy an existing toolbar
devNameLabel.Title = Internal name:
warnNoName.Title = Warning
warnNoName.Text = You must enter a toolbar name
AddError.Title = New Toolbar
