# Widget texts of the Start Menu page of the Customize dialog, in English.
Title = Start Menu
frameHelp.Title = Help
LabelHelp1.Title = Choose the favourite workbenches of the start menu and put them in order; select one to give it an accelerator.
LabelHelp2.Title = Lock a workbench to keep it out of the next sessions; a lock or an unlock takes effect at the next start.
