# Widget texts of the remove-commands dialog, in French.
Title = Supprimer des commandes
OK.Title = Supprimer
Cancel.Title = Annuler
ToolbarListOfCommands.ShortHelp = Les commandes de la barre d'outils : sélectionnez celles à supprimer
