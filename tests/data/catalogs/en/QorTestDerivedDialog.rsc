barList.Title = My toolbars
warnNoName.Title = Warning
warnNoName.Text = You must enter a toolbar name
