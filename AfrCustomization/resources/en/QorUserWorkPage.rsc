# Widget texts of the User Workbenches page of the Customize dialog, in English.
Title = User Workbenches
framePrinc.Title = User workbenches
userWorkLabel.Title = The workbenches you made, in every workshop:
sList.ShortHelp = The workbenches you made, in every workshop
frameButtons.Title = Workbench
newPb.Title = New...
newPb.ShortHelp = Create a user workbench in the current workshop
delPb.Title = Delete...
delPb.ShortHelp = Delete the selected user workbench
renPb.Title = Rename...
renPb.ShortHelp = Give the selected user workbench another title
frameHelp.Title = Help
LabelHelp1.Title = A user workbench is made in the current workshop and starts without toolbars of its own.
LabelHelp2.Title = Only the user workbenches of the current workshop can be renamed or deleted.
LabelHelp3.Title = Locked workbenches can be neither renamed nor deleted.
