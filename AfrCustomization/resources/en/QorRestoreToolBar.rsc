# Widget texts of the Restore toolbar box, in English.
Title = Restore Toolbar
