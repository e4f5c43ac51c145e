# Widget texts of the user command maker, in French.
Title = Nouvelle commande utilisateur
la1.Title = Nom :
la2.Title = Bibliothèque :
la3.Title = Classe de commande :
la4.Title = Argument :
NoUCmd.Title = Nouvelle commande utilisateur
NoUCmd.Text = Une commande de ce nom existe déjà. Choisissez un autre nom.
ed1.ShortHelp = Le nom de la nouvelle commande
ed4.ShortHelp = Le texte remis à la commande quand elle démarre
