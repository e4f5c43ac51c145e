// The command "custo": the operations of the customisation interface QorIAfrCustomize, called as another
// module calls them, on nodes named by their tree paths.

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDlgList.h"
#include "QorDlgWindow.h"
#include "QorFrmContext.h"
#include "QorHost.h"
#include "QorHostText.h"
#include "QorHostTree.h"
#include "QorIAfrCustomize.h"

namespace {

// The arguments of an operation: its positional arguments and its options ("--weight 0.5", "--refresh").
struct OperationArgs {
  // In the order typed, without the operation's name. ParseOperationArgs lets an operation run
  // only when their number equals Operation::positional, which is why the run functions index them
  // unchecked.
  std::vector<std::string> positional;
  // Keyed by the option as typed, dashes included. A flag is stored with an empty text; an option
  // given twice keeps its last value.
  std::map<std::string, std::string> options;

  // Meant for flags, whose stored text says nothing: being in the map is the answer.
  bool Has(const std::string& option) const { return options.contains(option); }
  // Null means the option was not given, which differs from a given but empty value. The pointer
  // leads into the map, so it is valid as long as these arguments live and the entry stays.
  const std::string* Option(const std::string& option) const {
    auto found = options.find(option);
    return found == options.end() ? nullptr : &found->second;
  }
};

using OperationRun = std::function<QorShellOutcome(QorIAfrCustomize&, const OperationArgs&, std::ostream&)>;

// One row of the table behind "custo". The name is matched exactly, "positional" is the exact
// number of arguments required, a value option consumes the word after it, and a flag stands
// alone. The usage text is for display and is not parsed, so it must be kept in step with the
// other fields by hand.
struct Operation {
  const char* name;
  const char* usage;
  int positional;
  std::set<std::string> valueOptions;
  std::set<std::string> flags;
  OperationRun run;
};

// The codes of the editing operations. CanAddCommand and SaveFrameSettings word their answers
// themselves; in CanAddCommand a non-zero answer is a yes, so it must not pass through here.
std::string Meaning(int result) {
  switch (result) {
    case 0:
      return "done";
    case 1:
      return "refused or failed";
    case 2:
      return "the command may not go there";
    case 3:
      return "the container refuses customisation";
    default:
      return "an unknown answer";
  }
}

// After an edit the toolbars are built again, as the Customize dialog does after its own edits, so that
// "toolbars" shows what the user now sees.
void RefreshToolbars() {
  // With no application window open there are no views to rebuild, and the edit stands in the tree
  // alone. Otherwise the views are cleared before they are filled again from the application
  // document.
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame->IsApplicationWindowOpen()) return;
  frame->ClearViews(0);
  frame->FillViews(frame->GetApplicationDocument());
}

// Reports the code of an editing operation and ends as done whatever the code is: a refusal is an
// answer to show, not a failed command. Failures are kept for arguments that could not be resolved
// or parsed.
QorShellOutcome Answered(std::ostream& out, const char* operation, int result) {
  out << operation << " answered " << result << ": " << Meaning(result);
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // Code 1 covers several causes, so when the customisation is locked the lock's text is added as
  // the likely explanation.
  if (result == 1 && frame->IsCustomizationLocked())
    out << " (" << frame->GetCustomizationLock().str() << ')';
  out << '\n';
  // A refused edit leaves the views as they are; the rebuild follows code 0 alone.
  if (result == 0) RefreshToolbars();
  return QorShellOutcome::Done();
}

// Nodes named by arguments; each answers false with the outcome set when the node is not there.
template <typename Kind>
bool Resolve(const std::string& path, const char* what, Kind*& node, QorShellOutcome& outcome) {
  // A dynamic_cast of a null pointer gives null, so the single test of "node" covers both a path
  // that leads nowhere and a node of another kind.
  std::string error;
  QorCmdAccess* found = QorFindNode(path, error);
  node = dynamic_cast<Kind*>(found);
  if (node) return true;
  // Tells the two cases apart: a starter's path given where a container is wanted reads "... is
  // not a container", while a path not found gives the text from QorFindNode.
  outcome = QorShellOutcome::Fail(found ? "\"" + path + "\" is not " + what : error);
  return false;
}

// An option that is not given counts as success and leaves the node null, which is what the
// operations then pass on for "no group" or "no reference". A given path that does not resolve is
// a failure.
template <typename Kind>
bool ResolveOption(const OperationArgs& args, const char* option, const char* what, Kind*& node,
                   QorShellOutcome& outcome) {
  node = nullptr;
  const std::string* path = args.Option(option);
  return !path || Resolve(*path, what, node, outcome);
}

// Without a text the weight stays untouched, so the default is the value the caller set
// beforehand, 1.0 in this file. Null therefore means "keep the default", not an error.
bool Weight(const std::string* text, float& weight, QorShellOutcome& outcome) {
  if (!text) return true;
  if (QorParseFloat(*text, weight)) return true;
  outcome = QorShellOutcome::Fail("\"" + *text + "\" is not a weight (a number such as 0.5)");
  return false;
}

// Sections the services handed back: they are detached and ours to release.
void ReleaseRemoved(std::ostream& out, QorListPtrQorBaseUnknown& removed) {
  // Each object is described before its release, because the release may be its last. Objects that
  // are not command nodes are released without a line.
  for (QorBaseUnknown* object : removed) {
    if (auto* node = dynamic_cast<QorCmdAccess*>(object))
      out << "  taken out: " << QorDescribeNode(*node, "section") << '\n';
    object->Release();
  }
}

// The checks are chained with ||, so the first that fails stops the rest and leaves its message in
// "outcome". Nothing has been changed at that point. The other editing operations follow the same
// pattern.
QorShellOutcome AddCommand(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* container = nullptr;
  QorCmdContainer* group = nullptr;
  QorCmdAccess* before = nullptr;
  float weight = 1.0f;
  if (!Resolve(args.positional[0], "a container", container, outcome) ||
      !ResolveOption(args, "--group", "a group", group, outcome) ||
      !ResolveOption(args, "--before", "a node", before, outcome) ||
      !Weight(args.Option("--weight"), weight, outcome))
    return outcome;
  // The services take any identifier, as a module may add a command whose header comes later; a person
  // who mistyped one should hear of it.
  if (!QorCommandHeader::GetHeaderFromList(QorString(args.positional[1]), 1))
    out << "warning: no command header \"" << args.positional[1]
        << "\": its button starts nothing (\"headers\" lists the commands)\n";
  // Without --name an empty identifier is handed over.
  const std::string* name = args.Option("--name");
  int result = customize.AddCommand(container, QorString(args.positional[1]), group, before, weight,
                                    QorString(name ? *name : std::string()));
  return Answered(out, "AddCommand", result);
}

// Both paths go to QorFindNode as typed, so the starter needs its own full tree path, not one
// relative to the container.
QorShellOutcome RemoveCommand(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* container = nullptr;
  QorCmdStarter* starter = nullptr;
  if (!Resolve(args.positional[0], "a container", container, outcome) ||
      !Resolve(args.positional[1], "a starter", starter, outcome))
    return outcome;
  return Answered(out, "RemoveCommand", customize.RemoveCommand(container, starter));
}

// Here the weight is a required argument, not an option, so Weight() gets a text each time and the
// initial 1.0 is overwritten or the operation stops. For example, "abc" as third argument ends
// with "not a weight" before anything changes.
QorShellOutcome ChangePriority(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* container = nullptr;
  QorCmdStarter* starter = nullptr;
  float weight = 1.0f;
  if (!Resolve(args.positional[0], "a container", container, outcome) ||
      !Resolve(args.positional[1], "a starter", starter, outcome) ||
      !Weight(&args.positional[2], weight, outcome))
    return outcome;
  return Answered(out, "ChangePriority", customize.ChangePriority(container, starter, weight));
}

// The arguments come in the reverse order of AddCommand: the command first, then the container.
// Non-zero means yes, unlike the editing codes where 0 is success, so the line is written here and
// not by Answered(). As a mere question it does not rebuild the toolbars.
QorShellOutcome CanAddCommand(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* container = nullptr;
  if (!Resolve(args.positional[1], "a container", container, outcome)) return outcome;
  int result = customize.CanAddCommand(QorString(args.positional[0]), container);
  out << "CanAddCommand answered " << result << ": " << args.positional[0]
      << (result ? " may go there" : " may not go there") << '\n';
  return QorShellOutcome::Done();
}

// Builds the group itself and hands it to the module; --in names the group to nest it in, --before
// the node it goes in front of.
QorShellOutcome AddGroup(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* container = nullptr;
  QorCmdContainer* parent = nullptr;
  QorCmdAccess* before = nullptr;
  float weight = 1.0f;
  if (!Resolve(args.positional[0], "a container", container, outcome) ||
      !ResolveOption(args, "--in", "a group", parent, outcome) ||
      !ResolveOption(args, "--before", "a node", before, outcome) ||
      !Weight(args.Option("--weight"), weight, outcome))
    return outcome;
  // Created once all arguments have resolved, so the early return above has nothing to release.
  auto* group = new QorCmdContainer(QorString(args.positional[1]), 0);
  int result = customize.AddGroup(container, group, parent, before, weight);
  // The tree owns the group once it was added.
  if (result != 0) group->Release();
  return Answered(out, "AddGroup", result);
}

QorShellOutcome RemoveGroup(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* container = nullptr;
  QorCmdContainer* group = nullptr;
  if (!Resolve(args.positional[0], "a container", container, outcome) ||
      !Resolve(args.positional[1], "a group", group, outcome))
    return outcome;
  return Answered(out, "RemoveGroup", customize.RemoveGroup(container, group));
}

QorShellOutcome RemoveLightweight(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* group = nullptr;
  if (!Resolve(args.positional[0], "a group", group, outcome)) return outcome;
  return Answered(out, "RemoveLightweightAccessInGroup", customize.RemoveLightweightAccessInGroup(group));
}

// Places the new section in the current workshop and workbench, or in neither with --global. As in
// AddGroup, the new container is released here unless the answer is 0.
QorShellOutcome AddSection(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* reference = nullptr;
  if (!ResolveOption(args, "--before", "a section", reference, outcome)) return outcome;
  // The target is taken from the frame's current context, so the same command typed in another
  // workbench adds the section there.
  QorFrmContext* context = QorFrmContext::GetContext();
  QorCmdWorkshop* workshop = context->GetWorkshop();
  QorCmdWorkbench* workbench = context->GetWorkbench();
  // Null for both stands for a section tied to no workshop or workbench.
  if (args.Has("--global")) workshop = nullptr, workbench = nullptr;
  // Created after the --before path has resolved, and given its title and representation before
  // AddSection sees it.
  auto* section = new QorCmdContainer(QorString(args.positional[0]), 0);
  if (const std::string* title = args.Option("--title")) section->SetTitle(QorUnicodeString(title->c_str()));
  if (const std::string* type = args.Option("--representation"))
    section->SetRepresentationType(QorString(*type));
  QorCmdContainer* localCopy = nullptr;
  int result = customize.AddSection(section, localCopy, reference, workshop, workbench);
  if (result != 0) section->Release();
  return Answered(out, "AddSection", result);
}

using SectionRemoval = int (QorIAfrCustomize::*)(QorCmdContainer*&, QorListPtrQorBaseUnknown&);

// Makes the run function for RemoveSection and RestoreSection, which share one signature and
// differ in the member called. The closure keeps the name as a bare pointer, so the caller must
// pass a text that outlives it, such as the literals in the table.
OperationRun RemoveOrRestoreSection(const char* name, SectionRemoval operation) {
  return [name, operation](QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
    QorShellOutcome outcome = QorShellOutcome::Done();
    QorCmdContainer* section = nullptr;
    if (!Resolve(args.positional[0], "a section", section, outcome)) return outcome;
    QorListPtrQorBaseUnknown removed;
    // The section pointer goes in by reference and the operation may change it, so it is not used
    // after this call.
    int result = (customize.*operation)(section, removed);
    // The returned outcome is dropped because Answered() ends as done in every case; the call is
    // made for its output and the toolbar rebuild.
    Answered(out, name, result);
    // Comes after Answered(), so the sections taken out still exist while the toolbars are rebuilt
    // without them. Runs for every code, as the list may hold objects to release in any case.
    ReleaseRemoved(out, removed);
    return QorShellOutcome::Done();
  };
}

// Same order as for a single section: report and rebuild first, then release what was taken out.
QorShellOutcome RestoreAllSections(QorIAfrCustomize& customize, const OperationArgs&, std::ostream& out) {
  QorListPtrQorBaseUnknown removed;
  Answered(out, "RestoreAllSections", customize.RestoreAllSections(removed));
  ReleaseRemoved(out, removed);
  return QorShellOutcome::Done();
}

// The title is a single argument, so one with spaces has to reach this function as one word; loose
// words would fail the count of two.
QorShellOutcome RenameSection(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorCmdContainer* section = nullptr;
  if (!Resolve(args.positional[0], "a section", section, outcome)) return outcome;
  return Answered(out, "RenameSection",
                  customize.RenameSection(section, QorUnicodeString(args.positional[1].c_str())));
}

using NodeRecord = void (QorIAfrCustomize::*)(QorCmdAccess*);

// Makes the run function for the two operations that record a node. They return nothing, so no
// code is reported, and success shows as silence.
OperationRun RecordNode(const char* name, NodeRecord operation) {
  return [name, operation](QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
    QorShellOutcome outcome = QorShellOutcome::Done();
    QorCmdAccess* node = nullptr;
    if (!Resolve(args.positional[0], "a node", node, outcome)) return outcome;
    // A notice, not a stop: the operation is called all the same, as another module could call it
    // with no dialog open.
    if (!customize.GetCustomizeCommand()) out << name << " acts on the open Customize dialog: none is open\n";
    (customize.*operation)(node);
    return QorShellOutcome::Done();
  };
}

// Shows the dialog pointers a module would get. The commands list is tested apart from the dialog,
// since it can be missing while the dialog is open.
QorShellOutcome Dialog(QorIAfrCustomize& customize, const OperationArgs&, std::ostream& out) {
  QorDlgDialog* dialog = customize.GetCustomizeCommand();
  if (!dialog) {
    out << "No Customize dialog is open.\n";
    return QorShellOutcome::Done();
  }
  out << "The Customize dialog is open: " << dialog->GetName().str() << '\n';
  if (QorDlgSelectorList* commands = customize.GetCommandsList())
    out << "Its commands list \"" << commands->GetName().str() << "\" holds " << commands->GetLineCount()
        << " lines.\n";
  return QorShellOutcome::Done();
}

// As in RecordNode, the notice does not prevent the call.
QorShellOutcome UpdatePages(QorIAfrCustomize& customize, const OperationArgs&, std::ostream& out) {
  if (!customize.GetCustomizeCommand())
    out << "UpdatePages acts on the open Customize dialog: none is open\n";
  customize.UpdatePages();
  return QorShellOutcome::Done();
}

// Zero means written. The toolbars are not rebuilt, since saving changes nothing the user sees.
QorShellOutcome SaveFrameSettings(QorIAfrCustomize& customize, const OperationArgs&, std::ostream& out) {
  int result = customize.SaveFrameSettings();
  out << "SaveFrameSettings answered " << result << (result == 0 ? ": written" : ": not written") << '\n';
  return QorShellOutcome::Done();
}

// Turns the HRESULT into a yes or no: a success code reads as "is", a failure code as "is not".
// --refresh is passed through as the second argument.
QorShellOutcome IsMacroCommandID(QorIAfrCustomize& customize, const OperationArgs& args, std::ostream& out) {
  HRESULT result =
      customize.IsMacroCommandID(QorUnicodeString(args.positional[0].c_str()), args.Has("--refresh"));
  out << args.positional[0] << (SUCCEEDED(result) ? " is" : " is not") << " a macro command\n";
  return QorShellOutcome::Done();
}

// The table is built at the first call and stays for the whole run, so Custo() can hold a pointer
// to a row. When adding a row, its positional count must cover every index the run function reads:
// ChangePriority reads positional[2] and so declares 3.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations{
      {"AddCommand",
       "SECTION COMMAND [--group GROUP] [--before NODE] [--weight W] [--name STARTER]",
       2,
       {"--group", "--before", "--weight", "--name"},
       {},
       AddCommand},
      {"RemoveCommand", "SECTION STARTER", 2, {}, {}, RemoveCommand},
      {"ChangePriority", "SECTION STARTER WEIGHT", 3, {}, {}, ChangePriority},
      {"CanAddCommand", "COMMAND SECTION", 2, {}, {}, CanAddCommand},
      {"AddGroup",
       "SECTION NAME [--in GROUP] [--before NODE] [--weight W]",
       2,
       {"--in", "--before", "--weight"},
       {},
       AddGroup},
      {"RemoveGroup", "SECTION GROUP", 2, {}, {}, RemoveGroup},
      {"RemoveLightweightAccessInGroup", "GROUP", 1, {}, {}, RemoveLightweight},
      {"AddSection",
       "NAME [--title TITLE] [--representation TYPE] [--before SECTION] [--global]",
       1,
       {"--title", "--representation", "--before"},
       {"--global"},
       AddSection},
      {"RemoveSection",
       "SECTION",
       1,
       {},
       {},
       RemoveOrRestoreSection("RemoveSection", &QorIAfrCustomize::RemoveSection)},
      {"RestoreSection",
       "SECTION",
       1,
       {},
       {},
       RemoveOrRestoreSection("RestoreSection", &QorIAfrCustomize::RestoreSection)},
      {"RestoreAllSections", "", 0, {}, {}, RestoreAllSections},
      {"RenameSection", "SECTION TITLE", 2, {}, {}, RenameSection},
      {"SaveCustomization",
       "NODE",
       1,
       {},
       {},
       RecordNode("SaveCustomization", &QorIAfrCustomize::SaveCustomization)},
      {"DelSavedCustomization",
       "NODE",
       1,
       {},
       {},
       RecordNode("DelSavedCustomization", &QorIAfrCustomize::DelSavedCustomization)},
      {"SaveFrameSettings", "", 0, {}, {}, SaveFrameSettings},
      {"GetCustomizeCommand", "", 0, {}, {}, Dialog},
      {"UpdatePages", "", 0, {}, {}, UpdatePages},
      {"IsMacroCommandID", "ID [--refresh]", 1, {}, {"--refresh"}, IsMacroCommandID},
  };
  return operations;
}

// Sorts the words into positional arguments and options by the operation's own row, so the same
// option may be valid for one operation and unknown to another. Answers false with the outcome set
// at the first mistake.
bool ParseOperationArgs(const Operation& operation, const QorShellArgs& words, OperationArgs& args,
                        QorShellOutcome& outcome) {
  // Starts at 1, as words[0] is the operation's name.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (operation.flags.contains(word)) {
      args.options[word] = "";
    } else if (operation.valueOptions.contains(word)) {
      // An option in last place has no word left to take, and reading on would run past the end.
      if (i + 1 == words.size()) {
        outcome = QorShellOutcome::Fail(std::string(operation.name) + ": " + word + " needs a value");
        return false;
      }
      // Takes the next word whatever it looks like and steps over it: in "--weight -1" the value
      // is "-1", and in "--title --global" the title is "--global", not the flag.
      args.options[word] = words[++i];
    } else if (word.starts_with("--")) {
      // Reached after both known sets were tried. Words with a single dash are not caught here, so
      // a weight of "-1" still passes as a positional argument.
      outcome = QorShellOutcome::Fail(std::string(operation.name) + ": unknown option \"" + word + "\"");
      return false;
    } else {
      args.positional.push_back(word);
    }
  }
  // The number must match exactly. "custo RenameSection Standard" has 1 of 2 and gets the usage
  // line, and so does a call with 3.
  if (static_cast<int>(args.positional.size()) == operation.positional) return true;
  // The space is added for a non-empty usage text, so operations without arguments show no
  // trailing blank.
  outcome = QorShellOutcome::Fail(std::string("usage: custo ") + operation.name +
                                  (*operation.usage ? " " : "") + operation.usage);
  return false;
}

// Serves both as the help of "custo" and as its output without arguments. The operations are
// listed from the table, so a new row appears here by itself; the codes in the text repeat
// Meaning() and must be changed together with it.
std::string Details() {
  std::string details =
      "Calls the interface the customisation module offers on the frame, as another module does.\n"
      "SECTION, GROUP, STARTER and NODE are tree paths (see \"help tree\"): Standard,\n"
      "SketchProfiles/Lines, SketchProfiles/Lines/Line. The editing operations answer 0 done,\n"
      "1 refused or failed, 2 the command may not go there, 3 the container refuses customisation.\n"
      "Nothing is written to disk until the frame settings are saved (save, quit, SaveFrameSettings).\n"
      "Operations:";
  for (const Operation& operation : Operations())
    details += std::string("\n  ") + operation.name + (*operation.usage ? " " : "") + operation.usage;
  return details;
}

// Finds the row, parses the words, fetches the interface and runs the operation, in that order. A
// mistyped name or wrong arguments are thus reported even when the module is not loaded.
QorShellOutcome Custo(QorHost& host, const QorShellArgs& words) {
  if (words.empty()) {
    host.Out() << Details() << '\n';
    return QorShellOutcome::Done();
  }
  // The comparison is exact, including upper and lower case: "addcommand" finds nothing.
  const Operation* operation = nullptr;
  for (const Operation& known : Operations())
    if (words[0] == known.name) operation = &known;
  if (!operation)
    return QorShellOutcome::Fail("QorIAfrCustomize has no operation \"" + words[0] +
                                 "\" (\"custo\" lists them)");
  OperationArgs args;
  QorShellOutcome outcome = QorShellOutcome::Done();
  if (!ParseOperationArgs(*operation, words, args, outcome)) return outcome;
  // Held in a smart pointer for the length of the call, so the reference the operation works on
  // stays valid until it returns.
  QorSmartPtr<QorIAfrCustomize> customize =
      QorQuery<QorIAfrCustomize>(l_QorApplicationFrame::GetFrame(), IID_QorIAfrCustomize);
  if (!customize)
    return QorShellOutcome::Fail("not available: the frame offers no QorIAfrCustomize (the module " +
                                 std::string(QorHost::ModuleName()) + " is not loaded)");
  return operation->run(*customize, args, host.Out());
}

}  // namespace

// Details() runs at registration, which also builds the operations table. The lower bound 0 lets
// "custo" alone reach Custo() and print the list; the number of arguments for each operation is
// checked by ParseOperationArgs.
void QorAddCustomizeCommands(QorHost& host) {
  host.Shell().Add({"Customisation", "custo", "[OPERATION ARGS...]",
                    "calls QorIAfrCustomize as a module does (alone: lists it)", Details(), 0, -1,
                    [&host](const QorShellArgs& args) { return Custo(host, args); }});
}
