# A message box class with texts of its own.
Title = Restore
TextContents = Restore contents of all toolbars ?
