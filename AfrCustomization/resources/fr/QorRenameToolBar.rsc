# Widget texts of the Rename toolbar dialog, in French.
Title = Renommer la barre d'outils
NewNameLabel.Title = Nouveau nom :
RenameError.Title = Renommer la barre d'outils
NewName.ShortHelp = Le nouveau nom de la barre d'outils
