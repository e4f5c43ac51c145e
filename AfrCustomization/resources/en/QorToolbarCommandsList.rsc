# Widget texts of the remove-commands dialog, in English.
Title = Remove Commands
OK.Title = Remove
ToolbarListOfCommands.ShortHelp = The commands of the toolbar: select those to remove
