# Widget texts of the New workbench dialog, in English.
Title = New Workbench
configLabel.Title = Title of the new workbench:
editorLabel.ShortHelp = The title the workbench is shown with
warnNoName.Title = Warning
warnNoName.Text = You must enter a workbench name
