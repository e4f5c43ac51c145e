// Commands of the session: help, information about the frame, saving and quitting.

#include <ostream>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDictionary.h"
#include "QorFrameEnvironment.h"
#include "QorHost.h"
#include "QorHostText.h"
#include "QorWorkbench.h"

namespace {

// The shell's help groups commands by this text, so all the commands below appear under one
// heading.
const char* const Topic = "Session";

// Sections, workbenches and starters below node (its menus left out), for the size of a definition.
struct TreeCounts {
  int sections = 0;
  int workbenches = 0;
  int starters = 0;
};

// Starters are counted at every depth, but containers count as sections only directly below the
// node first given, because the recursion passes false. A workbench with two sections of three
// starters each adds 2 sections and 6 starters, and a container nested inside a section adds none.
void CountBelow(const QorCmdAccess& node, TreeCounts& counts, bool sectionLevel) {
  for (QorCmdAccess* child = node.GetChild(); child; child = child->GetNext()) {
    if (dynamic_cast<QorCmdStarter*>(child)) ++counts.starters;
    if (sectionLevel && dynamic_cast<QorCmdContainer*>(child)) ++counts.sections;
    CountBelow(*child, counts, false);
  }
}

// Adds up three places: the frame's own sections, those of each workshop, and those of each
// workbench of a workshop.
TreeCounts CountTree(const l_QorApplicationFrame& frame) {
  TreeCounts counts;
  for (QorCmdAccess* child = frame.GetChild(); child; child = child->GetNext())
    if (child->GetLocalFlag(0) < 0 && child->GetLocalFlag(1) < 0) {
      ++counts.sections;
      // The section itself was counted just above, so false keeps containers inside it from being
      // counted as further sections.
      CountBelow(*child, counts, false);
    }
  // Workshops are reached as siblings that follow the frame, not as its children; siblings of
  // other types are skipped.
  for (QorCmdAccess* node = frame.GetNext(); node; node = node->GetNext()) {
    auto* workshop = dynamic_cast<QorCmdWorkshop*>(node);
    if (!workshop) continue;
    CountBelow(*workshop, counts, true);
    // Workbenches come from a chain of their own, GetWorkbench, while the call above counts what
    // hangs below the workshop through GetChild.
    for (QorCmdAccess* workbench = workshop->GetWorkbench(); workbench; workbench = workbench->GetNext()) {
      ++counts.workbenches;
      CountBelow(*workbench, counts, true);
    }
  }
  return counts;
}

// Needs an existing frame, since the title, the release name and the tree are all read through it.
void PrintInfo(QorHost& host) {
  std::ostream& out = host.Out();
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  out << "Definition:  " << host.DefinitionPath() << '\n';
  out << "Settings:    " << QorFrameEnvironment::GetSettingsDirectory().str() << '\n';
  QorString admin = QorFrameEnvironment::GetAdminDirectory();
  out << "Admin:       " << (admin.IsEmpty() ? std::string("(none)") : admin.str()) << '\n';
  out << "Modules:     " << QorFrameEnvironment::GetModuleDirectory().str() << " (" << QorHost::ModuleName()
      << (host.IsModuleLoaded() ? " loaded" : " not loaded") << ")\n";
  for (const std::string& name : host.ExtraModules())
    out << "Module:      " << name << (QorIsModuleLoaded(QorString(name)) ? " loaded" : " not loaded")
        << '\n';
  out << "Resources:   " << QorFrameEnvironment::GetResourceDirectory().str() << '\n';
  out << "Language:    " << QorFrameEnvironment::GetLanguage().str() << '\n';
  out << "Frame:       \"" << QorUtf8(frame->GetTitle()) << "\" " << QorUtf8(frame->GetReleaseName()) << '\n';
  TreeCounts counts = CountTree(*frame);
  int visible = 0;
  // Positions start at 1, so the count itself is the last one asked for. A position that yields no
  // header is left out of the visible ones.
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position)
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
        header && header->GetVisibility())
      ++visible;
  out << "Headers:     " << QorCommandHeader::GetHeaderCount(0) << " (" << visible << " visible)\n";
  out << "Tree:        " << counts.sections << " sections, " << counts.workbenches << " workbenches, "
      << counts.starters << " starters\n";
  out << "Registry:    " << QorWorkbench::GetWorkbenches().Size() << " workbenches and workshops, "
      << QorWorkbench::GetFavWorkbenches(0).Size() << " favourites\n";
  out << QorDescribeContext() << '\n';
}

}  // namespace

// The lambdas keep references to the host and its shell, so both must live as long as the commands
// can be run. The two numbers given with each command are its least and greatest argument counts;
// the shell checks them before calling the lambda, which is why the lambdas do not check again.
void QorAddSessionCommands(QorHost& host) {
  QorShell& shell = host.Shell();
  shell.Add({Topic, "help", "[COMMAND]", "lists the commands, or tells what one does", "", 0, 1,
             [&shell](const QorShellArgs& args) {
               if (args.empty()) {
                 shell.PrintHelp();
                 return QorShellOutcome::Done();
               }
               // An unknown name makes PrintHelp fail, and that failure becomes the outcome of
               // help itself.
               return shell.PrintHelp(args[0]);
             }});
  shell.Add({Topic, "info", "", "the definition, the folders, the language, the module, the sizes", "", 0, 0,
             [&host](const QorShellArgs&) {
               PrintInfo(host);
               return QorShellOutcome::Done();
             }});
  shell.Add({Topic, "problems", "", "what the frame reported while starting",
             "A settings file that could not be used is set aside (renamed .corrupt-<time>) and named here\n"
             "with the reason; the frame then works on the last good copy or on defaults. So is a frame\n"
             "configuration this release cannot apply (saved by a newer one): its bytes stay in the file set\n"
             "aside, which the newer release can use again once renamed back. What you customised that\n"
             "this definition no longer has (a command, a section, a workbench) is named here too: it is\n"
             "kept in the settings for a release that has it again.",
             0, 0, [&host](const QorShellArgs&) {
               // With no problems this sentence is the whole answer, as the loop after it then
               // prints nothing.
               if (host.StartupProblems().empty()) host.Out() << "No problem was reported while starting.\n";
               for (const std::string& problem : host.StartupProblems()) host.Out() << problem << '\n';
               return QorShellOutcome::Done();
             }});
  // A greatest count of -1 means no upper limit.
  shell.Add({Topic, "echo", "TEXT...", "prints its arguments (headings in a script)", "", 0, -1,
             [&host](const QorShellArgs& args) {
               // The shell has already split the line, so words come out one space apart whatever
               // stood between them: echo a    b prints "a b". Spaces inside quotes are kept.
               for (std::size_t i = 0; i < args.size(); ++i) host.Out() << (i ? " " : "") << args[i];
               host.Out() << '\n';
               return QorShellOutcome::Done();
             }});
  shell.Add({Topic, "save", "", "saves the frame settings now",
             "Writes the frame configuration (the saved customisation, the user's commands, the locked\n"
             "workbenches) and saves every settings repository with changes.",
             0, 0, [&host](const QorShellArgs&) {
               std::string problem;
               // SaveSettings puts what could not be saved into problem, which completes the
               // message.
               if (!host.SaveSettings(problem)) return QorShellOutcome::Fail("could not save " + problem);
               host.Out() << "Settings saved.\n";
               return QorShellOutcome::Done();
             }});
  shell.Add({Topic, "quit", "", "saves the frame settings and leaves",
             "The end of the input does the same. A script stopped by an error leaves without saving.\n"
             "When something cannot be saved, quit says what and stays, so that nothing is lost unseen; a\n"
             "second quit leaves without it (the session then ends with status 1).",
             0, 0, [&host](const QorShellArgs&) {
               std::string problem;
               // Each quit tries to save again, so a second one leaves normally if the cause has
               // gone in the meantime.
               if (host.SaveSettings(problem)) {
                 host.Shell().RequestQuit();
                 return QorShellOutcome::Done();
               }
               // Reached only when saving failed. The first time, QuitWasRefused is false:
               // RefuseQuit notes the refusal and the session goes on. On the next failure it is
               // true, so LeaveUnsaved and RequestQuit let the session end, while the outcome is
               // still a failure so that the loss is reported.
               if (host.QuitWasRefused()) {
                 host.LeaveUnsaved();
                 host.Shell().RequestQuit();
                 return QorShellOutcome::Fail("could not save " + problem + "; leaving without it");
               }
               // No RequestQuit here: that is what keeps an interactive session open. A script
               // stops all the same, because Run ends a script at its first failed line.
               host.RefuseQuit();
               return QorShellOutcome::Fail("could not save " + problem +
                                            "; not leaving (quit again to leave without saving it)");
             }});
}
