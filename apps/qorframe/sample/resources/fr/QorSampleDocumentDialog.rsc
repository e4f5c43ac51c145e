# Textes de la boîte Propriétés du document d'Orbweave Studio, en français.
Title = Propriétés du document
generalPage.Title = Général
layersPage.Title = Calques
titleLabel.Title = Titre
titleEditor.ShortHelp = Le titre imprimé dans le cartouche
unitsLabel.Title = Unités
units.ShortHelp = L'unité des longueurs du document
readOnly.Title = Lecture seule
readOnly.ShortHelp = Personne ne peut modifier le document
shownLabel.Title = Calques affichés
hiddenLabel.Title = Calques cachés
shownLayers.ShortHelp = Faites glisser les calques dans l'autre liste pour les cacher ou les afficher
deleteLayer.Title = Supprimer le calque
savedBox.Title = Propriétés du document
savedBox.Text = Les propriétés du document ont été modifiées.
discardBox.Title = Abandonner les modifications
discardBox.Text = Vos modifications des propriétés du document seront perdues.\nLes abandonner ?
