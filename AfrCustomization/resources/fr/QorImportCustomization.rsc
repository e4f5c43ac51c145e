# Textes des widgets de la boîte Importer une personnalisation, en français.
Title = Importer
ChangesLabel.Title = Ce que le fichier change, puis ses conflits :
changeList.ShortHelp = Les changements du fichier, contexte par contexte, puis ses conflits
replaceCheck.Title = Remplacer ma personnalisation (sinon fusionner le fichier avec elle)
acceptCheck.Title = Accepter les conflits
ConflictMark = conflit :
NoChange = Le fichier ne change rien.
NotAccepted = Acceptez les conflits pour importer ce fichier, ou annulez.
importWarning.Title = Avertissement
