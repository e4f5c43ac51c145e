# Widget texts of the Restore all box, in English.
Title = Restore All Toolbars
TextContents = Restore contents of all toolbars ?
TextPosition = Restore position of all toolbars ?
