# Texts of the buttons every window may have, in English.
OK.Title = OK
Apply.Title = Apply
Cancel.Title = Cancel
Close.Title = Close
