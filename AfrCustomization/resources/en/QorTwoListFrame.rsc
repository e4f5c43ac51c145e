# Widget texts of the two-list frame, in English.
LeftLabel.Title = Workbenches
RightLabel.Title = Favorites
lkLeftList.ShortHelp = Locked by the administrator
LeftList.ShortHelp = Available entries
RightList.ShortHelp = Chosen entries, in order; drag them to reorder
addPb.ShortHelp = Add to the list on the right
remPb.ShortHelp = Remove from the list on the right
lockUnlock.Title = Lock / Unlock
addWkb.Title = Add
remWkb.Title = Remove
