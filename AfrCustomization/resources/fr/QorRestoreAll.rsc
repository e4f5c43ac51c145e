# Widget texts of the Restore all box, in French.
Title = Rétablir toutes les barres d'outils
TextContents = Rétablir le contenu de toutes les barres d'outils ?
TextPosition = Rétablir la position de toutes les barres d'outils ?
