# Textes des boutons que toute fenêtre peut avoir, en français.
OK.Title = OK
Apply.Title = Appliquer
Cancel.Title = Annuler
Close.Title = Fermer
