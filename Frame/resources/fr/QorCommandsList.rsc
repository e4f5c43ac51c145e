# Widget texts of the frame's command picker, in French.
Title = Ajouter des commandes
OK.Title = Ajouter
Cancel.Title = Annuler
categoryLabel.Title = Catégories
categoryList.ShortHelp = Afficher les commandes d'une catégorie
searchLabel.Title = Rechercher :
searchEditor.ShortHelp = Afficher les commandes dont le titre ou l'identifiant contient ce texte
commandList.ShortHelp = Sélectionnez les commandes à ajouter
