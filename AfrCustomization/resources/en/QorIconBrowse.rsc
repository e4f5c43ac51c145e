# Widget texts of the icon browser, in English.
Title = Icon Browser
search.ShortHelp = Show only the icons whose name or folder contains this text
prev.ShortHelp = Previous page
next.ShortHelp = Next page
