# A panel class inside the test dialog gives the texts of its own widgets first.
pbNew.Title = New in panel
