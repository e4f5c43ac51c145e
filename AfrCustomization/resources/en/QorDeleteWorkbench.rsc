# Widget texts of the Delete workbench box, in English.
Title = Delete Workbench
