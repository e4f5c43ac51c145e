# Widget texts of the icon browser, in French.
Title = Navigateur d'icônes
search.ShortHelp = N'afficher que les icônes dont le nom ou le dossier contient ce texte
prev.ShortHelp = Page précédente
next.ShortHelp = Page suivante
