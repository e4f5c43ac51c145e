# Widget texts of the Restore toolbar box, in French.
Title = Rétablir la barre d'outils
