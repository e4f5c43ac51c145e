# Textes des widgets de la boîte Nouvel atelier, en français.
Title = Nouvel atelier
configLabel.Title = Titre du nouvel atelier :
editorLabel.ShortHelp = Le titre sous lequel l'atelier est affiché
warnNoName.Title = Avertissement
warnNoName.Text = Vous devez entrer un nom d'atelier
