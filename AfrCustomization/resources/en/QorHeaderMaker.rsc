# Widget texts of the user command maker, in English.
Title = New User Command
la1.Title = Name:
la2.Title = Library:
la3.Title = Command class:
la4.Title = Argument:
ed1.ShortHelp = The name of the new command
ed4.ShortHelp = The text handed to the command when it starts
NoUCmd.Title = New User Command
NoUCmd.Text = A command of that name exists already. Choose another name.
