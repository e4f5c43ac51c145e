# Widget texts of the Delete toolbar box, in French.
Title = Supprimer la barre d'outils
