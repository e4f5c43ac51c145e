# Textes des widgets de la double liste, en français.
LeftLabel.Title = Ateliers
RightLabel.Title = Favoris
addPb.ShortHelp = Ajouter à la liste de droite
remPb.ShortHelp = Retirer de la liste de droite
lockUnlock.Title = Verrouiller / Déverrouiller
addWkb.Title = Ajouter
remWkb.Title = Retirer
lkLeftList.ShortHelp = Verrouillé par l'administrateur
LeftList.ShortHelp = Entrées disponibles
RightList.ShortHelp = Entrées choisies, dans l'ordre ; faites-les glisser pour les réordonner
