# Texts of the accelerator editor, in French.
Title = Raccourci clavier
Accelerator.Title = Raccourci :
Ctrl.ShortHelp = Insère la touche Ctrl
Shift.Title = Maj
Shift.ShortHelp = Insère la touche Maj
Other.Title = Autre...
Other.ShortHelp = Choisit une autre touche dans la liste des touches du clavier
SelectKey.AddButton = Ajouter
SelectKey.CloseButton = Fermer
SelectKey.Title = Touches
KeyList.ShortHelp = Double-cliquez sur une touche pour l'insérer
NotifyMode.Title = Raccourci
AcceleratorText.ShortHelp = Tapez un raccourci comme Ctrl+Maj+F5
Alt.ShortHelp = Insère la touche Alt
