# Texts of the Document Properties dialog of Orbweave Studio, in English.
Title = Document Properties
generalPage.Title = General
layersPage.Title = Layers
titleLabel.Title = Title
titleEditor.ShortHelp = The title printed in the title block
unitsLabel.Title = Units
units.ShortHelp = The units of the lengths of the document
readOnly.Title = Read only
readOnly.ShortHelp = Nobody may change the document
shownLabel.Title = Shown layers
hiddenLabel.Title = Hidden layers
shownLayers.ShortHelp = Drag layers to the other list to hide or show them
deleteLayer.Title = Delete layer
savedBox.Title = Document Properties
savedBox.Text = The properties of the document were changed.
discardBox.Title = Discard changes
discardBox.Text = Your changes to the document properties will be lost.\nDiscard them?
