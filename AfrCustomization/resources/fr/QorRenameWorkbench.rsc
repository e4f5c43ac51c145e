# Textes des widgets de la boîte Renommer l'atelier, en français.
Title = Renommer l'atelier
NewNameLabel.Title = Nouveau titre :
NewName.ShortHelp = Le nouveau titre de l'atelier
warnNoName.Title = Avertissement
warnNoName.Text = Vous devez entrer un nom d'atelier
