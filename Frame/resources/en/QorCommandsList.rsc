# Widget texts of the frame's command picker, in English.
Title = Add Commands
OK.Title = Add
categoryLabel.Title = Categories
categoryList.ShortHelp = Show the commands of one category
searchLabel.Title = Search:
searchEditor.ShortHelp = Show the commands whose title or identifier contains this text
commandList.ShortHelp = Select the commands to add
