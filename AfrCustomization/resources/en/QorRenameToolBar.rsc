# Widget texts of the Rename toolbar dialog, in English.
Title = Rename Toolbar
NewNameLabel.Title = New name:
NewName.ShortHelp = The toolbar's new name
RenameError.Title = Rename Toolbar
