# Textes des widgets de la boîte Nouvelle barre d'outils, en français.
Title = Nouvelle barre d'outils
NewNameLabel.Title = Nom de la barre d'outils :
workbenchLabel.Title = Copier depuis l'atelier :
toolbarsLabel.Title = Barre d'outils à copier :
CopyFrom.Title = Copier une barre d'outils existante
warnNoName.Title = Avertissement
warnNoName.Text = Vous devez entrer un nom de barre d'outils
AddError.Title = Nouvelle barre d'outils
NewName.ShortHelp = Le titre de la nouvelle barre d'outils
WorkbenchList.ShortHelp = Les autres ateliers de cet atelier de travail
CopyName.ShortHelp = Choisissez une barre d'outils pour partir d'une copie de ses commandes
devNameLabel.Title = Nom interne :
