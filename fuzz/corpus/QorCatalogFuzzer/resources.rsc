# Texts every dialog derived from the test base shares.
Title = Base dialog
barList.ShortHelp = Toolbars of the current workbench
barList.Title = Toolbars
OK.Title = OK
