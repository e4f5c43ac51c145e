# Widget texts of the Delete toolbar box, in English.
Title = Delete Toolbar
