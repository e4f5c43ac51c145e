# Textes des widgets de la page Ateliers utilisateur, en français.
Title = Ateliers utilisateur
userWorkLabel.Title = Les ateliers que vous avez créés :
newPb.Title = Nouveau...
delPb.Title = Supprimer...
renPb.Title = Renommer...
framePrinc.Title = Ateliers utilisateur
sList.ShortHelp = Les ateliers que vous avez créés, dans tous les ateliers de travail
frameButtons.Title = Atelier
newPb.ShortHelp = Créer un atelier utilisateur dans l'atelier de travail courant
delPb.ShortHelp = Supprimer l'atelier utilisateur sélectionné
renPb.ShortHelp = Donner un autre titre à l'atelier utilisateur sélectionné
frameHelp.Title = Aide
LabelHelp1.Title = Un atelier utilisateur est créé dans l'atelier de travail courant, sans barre d'outils à lui.
LabelHelp2.Title = Seuls les ateliers utilisateur de l'atelier de travail courant peuvent être renommés ou supprimés.
LabelHelp3.Title = Un atelier verrouillé ne peut être ni renommé ni supprimé.
