barList.ShortHelp = Barres d’outils de l’atelier courant
barList.Title = Barres d’outils
