# Textes des widgets de la boîte Supprimer l'atelier, en français.
Title = Supprimer l'atelier
