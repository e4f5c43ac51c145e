# Texts of the dialog the toolkit tests build.
Title = Toolkit test
pbNew.Title = New
pbNew.ShortHelp = Makes a new toolbar
barList.Title = Toolbars
warnNoName.Title = Warning
warnNoName.Text = You must enter a toolbar name
toolbarPage.Title = Toolbars
commandPage.Title = Commands
pbRename.Title = Rename
pbDelete.Title = Delete
pb5.Title = Show
