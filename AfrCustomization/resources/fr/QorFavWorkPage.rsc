# Textes des widgets de la page Menu Démarrer de la boîte Personnaliser, en français.
Title = Menu Démarrer
frameHelp.Title = Aide
LabelHelp1.Title = Choisissez les ateliers favoris du menu Démarrer et leur ordre ; sélectionnez-en un pour lui donner un raccourci.
LabelHelp2.Title = Verrouillez un atelier pour l'écarter des sessions suivantes ; un verrouillage ou un déverrouillage prend effet au prochain démarrage.
