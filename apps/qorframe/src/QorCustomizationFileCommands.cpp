// The commands that carry the customisation: "export", "import", "conflicts" and "diff", through the
// operations the customisation module offers on the frame (docs/customization-files.md).

#include <ostream>

#include "QorApplicationFrame.h"
#include "QorHost.h"
#include "QorIAfrCustomize.h"

namespace {

// The heading shared by the four commands registered below, so that the shell lists them under one
// topic.
const char* const Topic = "Carrying the customisation";

// Asks the frame again at each call, so a command sees the interface as it is when it runs, not as
// it was at registration. Without a frame, or when the frame does not offer the interface, the
// pointer is empty; callers test it and answer NotAvailable().
QorSmartPtr<QorIAfrCustomize> Customize() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? QorQuery<QorIAfrCustomize>(frame, IID_QorIAfrCustomize) : QorSmartPtr<QorIAfrCustomize>();
}

// The shared failure of the four commands when Customize() gives an empty pointer.
QorShellOutcome NotAvailable() {
  return QorShellOutcome::Fail("not available: the frame offers no QorIAfrCustomize");
}

// An empty text prints the fallback and a line end, so the user sees an answer even when there is
// nothing to list. Other text goes out as it is, with no line end added.
void PrintLines(std::ostream& out, const QorString& lines, const char* none) {
  out << (lines.IsEmpty() ? QorString(none) + "\n" : lines).str();
}

// Reads args[0] as the file without a size check, so it relies on the command being registered
// with at least one argument.
QorShellOutcome Import(QorHost& host, const QorShellArgs& args) {
  QorSmartPtr<QorIAfrCustomize> customize = Customize();
  if (!customize) return NotAvailable();
  bool preview = false, replace = false, accept = false;
  // Starts at 1 because args[0] is the file. The options may come in any order, and a repeated one
  // changes nothing. An unknown word ends the command before the module is called.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--preview")
      preview = true;
    else if (args[i] == "--replace")
      replace = true;
    else if (args[i] == "--accept")
      accept = true;
    else
      return QorShellOutcome::Fail("import: unknown option \"" + args[i] +
                                   "\" (usage: import FILE [--preview] [--replace] [--accept])");
  }
  // Filled by the call in both cases: with the reason when it answers E_FAIL, otherwise with the
  // lines to show.
  QorString report;
  HRESULT result = customize->ImportCustomization(QorString(args[0]), replace, preview, accept, report);
  if (result == E_FAIL) return QorShellOutcome::Fail("import: " + report.str());
  PrintLines(host.Out(), report, "nothing to change");
  // Tested before S_FALSE, so a preview that finds conflicts still closes with the preview line
  // and not with the advice to use --accept.
  if (preview) {
    host.Out() << "Preview only: nothing was changed.\n";
  } else if (result == S_FALSE) {
    // The conflicts themselves are already on screen, as the report was printed above.
    host.Out() << "Accept the conflicts with --accept to import it.\n";
  } else {
    host.Out()
        << "Imported and saved. The commands show it at once; toolbars, start menu, user workbenches,\n"
           "custom filters and options at the next start.\n";
  }
  // An import held back by conflicts ends here too: the command did its work and told the user how
  // to go on, so it is not a failure.
  return QorShellOutcome::Done();
}

}  // namespace

// The handlers keep a reference to the host, so the host must outlive the commands it registers
// here.
void QorAddCustomizationFileCommands(QorHost& host) {
  QorShell& shell = host.Shell();
  shell.Add({Topic, "export", "FILE", "writes everything the user changed into a customisation file",
             "Saved toolbars and sections with their ghosts, user commands, the titles, aliases, icons and\n"
             "accelerators given to commands, the start menu, user workbenches, custom filters and options.\n"
             "Nothing that the definition gives is written.",
             1, 1, [&host](const QorShellArgs& args) {
               // Fetched inside the handler, since the commands can be registered before the frame
               // or its customisation module is there.
               QorSmartPtr<QorIAfrCustomize> customize = Customize();
               if (!customize) return NotAvailable();
               // Receives the reason when the export fails; it is shown after the "export: "
               // prefix.
               QorString problem;
               if (FAILED(customize->ExportCustomization(QorString(args[0]), problem)))
                 return QorShellOutcome::Fail("export: " + problem.str());
               host.Out() << "Exported to " << args[0] << ".\n";
               return QorShellOutcome::Done();
             }});
  // The bounds 1 and 4 are the file plus its three options.
  shell.Add(
      {Topic, "import", "FILE [--preview] [--replace] [--accept]",
       "shows what a customisation file changes, and applies it",
       "Lists the changes context by context and the conflicts (\"conflict: ...\"). --preview changes\n"
       "nothing; --replace replaces the user's customisation instead of merging the file into it; a file\n"
       "with conflicts is applied only with --accept. Applied all or nothing, and saved at once. A file\n"
       "that cannot be read is refused with the place of its problem.",
       1, 4, [&host](const QorShellArgs& args) { return Import(host, args); }});
  shell.Add(
      {Topic, "conflicts", "", "accelerator clashes and broken toolbars in every workshop and workbench",
       "Accelerators given to several commands or workbenches (with the contexts showing the commands),\n"
       "commands on toolbars without a header, ghosts that hide nothing, the user's sections left empty.",
       0, 0, [&host](const QorShellArgs&) {
         QorSmartPtr<QorIAfrCustomize> customize = Customize();
         if (!customize) return NotAvailable();
         PrintLines(host.Out(), customize->GetConflictReport(), "no conflicts");
         return QorShellOutcome::Done();
       }});
  shell.Add({Topic, "diff", "", "what the user changed against the definition, context by context", "", 0, 0,
             [&host](const QorShellArgs&) {
               QorSmartPtr<QorIAfrCustomize> customize = Customize();
               if (!customize) return NotAvailable();
               PrintLines(host.Out(), customize->GetCustomizationDiff(), "nothing changed");
               return QorShellOutcome::Done();
             }});
}
