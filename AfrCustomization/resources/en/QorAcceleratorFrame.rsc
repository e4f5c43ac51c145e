# Texts of the accelerator editor, in English.
Title = Keyboard Accelerator
Accelerator.Title = Accelerator:
AcceleratorText.ShortHelp = Type an accelerator such as Ctrl+Shift+F5
Ctrl.Title = Ctrl
Ctrl.ShortHelp = Inserts the Ctrl key
Shift.Title = Shift
Shift.ShortHelp = Inserts the Shift key
Alt.Title = Alt
Alt.ShortHelp = Inserts the Alt key
Other.Title = Other...
Other.ShortHelp = Chooses another key in the list of the keyboard's keys
SelectKey.AddButton = Add
SelectKey.CloseButton = Close
SelectKey.Title = Keys
KeyList.ShortHelp = Double-click a key to insert it
NotifyMode.Title = Accelerator
