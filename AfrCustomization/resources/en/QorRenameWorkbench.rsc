# Widget texts of the Rename workbench dialog, in English.
Title = Rename Workbench
NewNameLabel.Title = New title:
NewName.ShortHelp = The new title of the workbench
warnNoName.Title = Warning
warnNoName.Text = You must enter a workbench name
