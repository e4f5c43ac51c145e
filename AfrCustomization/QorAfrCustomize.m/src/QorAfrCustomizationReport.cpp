/*
 * Describes the customisation as lines of text, in two reports: what clashes or leads nowhere, and
 * what differs from the standard. Toolbars are walked as a tree, from workshops through
 * workbenches and sections down to starters. The conflict report reads the frame's live tree,
 * while the diff starts from the frame's saved preferences and sets each section against the
 * standard one of the same name. Sections are compared by their sets of command ids, so order and
 * repeats play no part. Both reports only read, and still run when there is no frame, leaving out
 * what depends on it.
 */
#include "QorAfrCustomizationReport.h"

#include <map>
#include <set>

#include "QorAfrAcceleratorManager.h"
#include "QorAfrCustomizationState.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorWorkbench.h"

namespace {

using State = QorAfrCustomizationState;
using File = QorAfrCustomizationFile;

QorString Quote(const QorString& text) {
  return "\"" + text + "\"";
}

// No accelerator has two spellings, empty and QorAfrNull. Both must be left out, or all commands
// without keys would be reported as sharing one.
bool NamesNoKey(const QorString& accelerator) {
  return accelerator.IsEmpty() || accelerator == "QorAfrNull";
}

bool IsGhost(const QorCmdAccess* node) {
  return dynamic_cast<const QorCmdGhostStarter*>(node) != nullptr;
}

// A starter without a command of its own stands for the command that has its name.
QorString CommandOf(const QorCmdStarter& starter) {
  return starter.GetCommand().IsEmpty() ? starter.GetName() : starter.GetCommand();
}

// The commands the starters of node's subtree start (ghosts left out).
void CollectCommands(const QorCmdAccess* node, std::set<QorString>& commands) {
  // Depth first, and node itself is not looked at. A ghost is left out but its children are still
  // visited.
  for (const QorCmdAccess* child = node->GetChild(); child; child = child->GetNext()) {
    if (const auto* starter = dynamic_cast<const QorCmdStarter*>(child); starter && !IsGhost(child))
      commands.insert(CommandOf(*starter));
    CollectCommands(child, commands);
  }
}

// Counts occurrences, not distinct commands, so two starters of one command count as two. Starters
// named NoCmd don't count, which lets a section holding nothing else pass as empty.
int CountStarters(const QorCmdAccess* node) {
  int count = 0;
  for (const QorCmdAccess* child = node->GetChild(); child; child = child->GetNext()) {
    if (dynamic_cast<const QorCmdStarter*>(child) && !IsGhost(child) && child->GetName() != "NoCmd") ++count;
    count += CountStarters(child);
  }
  return count;
}

// Every context of the frame: the frame's own sections, each workshop and each of its workbenches.
template <typename Visit>
void ForEachContext(Visit visit) {
  // Workshops are reached as the siblings after the frame, so the frame itself is never passed to
  // visit. A caller that also needs the sections directly under the frame has to look at them
  // separately.
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return;
  for (QorCmdAccess* node = frame->GetNext(); node; node = node->GetNext()) {
    auto* workshop = dynamic_cast<QorCmdWorkshop*>(node);
    if (!workshop) continue;
    visit(*workshop, State::Message("Context.Workshop", "workshop {1}", {workshop->GetName()}));
    for (QorCmdAccess* bench = workshop->GetWorkbench(); bench; bench = bench->GetNext())
      visit(*bench, State::Message("Context.Workbench", "workbench {1}", {bench->GetName()}));
  }
}

// Makes three checks on each container directly under context: commands without a header, ghosts
// that hide nothing, and user sections without starters. Children of other types are skipped.
void FindTreeProblems(const QorCmdAccess& context, const QorString& where, std::vector<QorString>& lines) {
  for (const QorCmdAccess* section = context.GetChild(); section; section = section->GetNext()) {
    if (!dynamic_cast<const QorCmdContainer*>(section)) continue;
    // Being a set, it gives one line for a missing header however many starters in the section use
    // that command.
    std::set<QorString> commands;
    CollectCommands(section, commands);
    for (const QorString& command : commands)
      if (!QorCommandHeader::GetHeaderFromList(command, 1))
        lines.push_back(State::Message("Report.NoHeader", "{1}: {2} holds {3}, a command without header",
                                       {where, section->GetName(), command}));
    // A stack instead of recursion, since ghosts may sit at any depth. A ghost is reported only if
    // its command is neither started in this section nor has a header; either one is enough to
    // keep it out of the report.
    std::vector<const QorCmdAccess*> pending = {section};
    while (!pending.empty()) {
      const QorCmdAccess* node = pending.back();
      pending.pop_back();
      for (const QorCmdAccess* child = node->GetChild(); child; child = child->GetNext()) {
        pending.push_back(child);
        if (const auto* ghost = dynamic_cast<const QorCmdGhostStarter*>(child);
            ghost && !commands.contains(ghost->GetStarterCommandHeaderName()) &&
            !QorCommandHeader::GetHeaderFromList(ghost->GetStarterCommandHeaderName(), 1))
          lines.push_back(State::Message("Report.Ghost", "{1}: the ghost {2} in {3} hides nothing",
                                         {where, ghost->GetName(), section->GetName()}));
      }
    }
    // Persistence 0 marks a section as the user's, the counterpart of the nonzero test in
    // StandardSection. An empty standard section is not reported.
    if (section->GetPersistence() == 0 && CountStarters(section) == 0)
      lines.push_back(State::Message("Report.Empty", "{1}: the section {2} of the user's is empty",
                                     {where, section->GetName()}));
  }
}

// The contexts where each command is on a toolbar, for telling where a clash matters.
std::map<QorString, std::set<QorString>> PlacesOfCommands() {
  std::map<QorString, std::set<QorString>> places;
  ForEachContext([&](QorCmdAccess& context, const QorString& where) {
    std::set<QorString> commands;
    CollectCommands(&context, commands);
    for (const QorString& command : commands) places[command].insert(where);
  });
  return places;
}

// Gives an empty text for a command on no toolbar, so the result can be appended as it is. With
// places A and B and the default wording it gives " (on A, B)".
QorString Places(const std::map<QorString, std::set<QorString>>& places, const QorString& id) {
  auto found = places.find(id);
  if (found == places.end()) return QorString();
  QorString shown;
  for (const QorString& place : found->second) shown += (shown.IsEmpty() ? "" : ", ") + place;
  return " (" + State::Message("Report.On", "on {1}", {shown}) + ")";
}

// Groups commands and workbenches by their keys in one map, so a command that clashes with a
// workbench is found the same way as two commands that clash.
void FindAcceleratorClashes(std::vector<QorString>& lines) {
  std::map<QorString, std::vector<QorString>> owners;
  std::map<QorString, QorString> spelling;
  std::set<QorString> seen;
  std::map<QorString, std::set<QorString>> places = PlacesOfCommands();
  for (QorCommandHeader* header : State::Headers()) {
    QorString accelerator = header->GetAccelerator().ConvertToUTF8();
    // An id listed twice counts once, otherwise a command would clash with itself. The insert
    // comes first, so the id is marked as seen even when its header names no key.
    if (!seen.insert(header->GetID()).second || NamesNoKey(accelerator)) continue;
    // The canonical form is the map key, so that different spellings of the same keys meet in one
    // entry. The spelling shown to the user is the first one found, because emplace doesn't
    // replace an entry.
    QorString keys = QorAfrAcceleratorManager::GetCanonicalForm(header->GetAccelerator()).ConvertToUTF8();
    owners[keys].push_back(header->GetID() + Places(places, header->GetID()));
    spelling.emplace(keys, accelerator);
  }
  QorListOfQorWorkbench workbenches = QorWorkbench::GetWorkbenches();
  // This list is indexed from 1 up to and including Size().
  for (int i = 1; i <= workbenches.Size(); ++i)
    if (QorWorkbench* workbench = workbenches[i]; workbench && !NamesNoKey(workbench->GetAccelerator())) {
      QorString keys =
          QorAfrAcceleratorManager::GetCanonicalForm(QorUnicodeString(workbench->GetAccelerator()))
              .ConvertToUTF8();
      owners[keys].push_back(State::Message("Name.Workbench", "the workbench {1}", {workbench->GetName()}));
      spelling.emplace(keys, workbench->GetAccelerator());
    }
  for (const auto& [keys, names] : owners) {
    // One owner is no clash. Three owners of the same keys give a single line naming all three,
    // not one line for each pair.
    if (names.size() < 2) continue;
    QorString given;
    for (std::size_t i = 0; i < names.size(); ++i) given += (i ? ", " : "") + names[i];
    lines.push_back(State::Message("Report.SameKeys", "accelerators: {1} is given to {2}",
                                   {Quote(spelling[keys]), given}));
  }
}

// The definition's section of that name: the standard copy that stays behind the user's copy, at frame
// level, in a workshop or in a workbench.
const QorCmdAccess* StandardSection(const QorString& name) {
  const QorCmdAccess* found = nullptr;
  auto look = [&](const QorCmdAccess& holder) {
    // The first match wins: the frame is searched before the workshops and workbenches.
    // ForEachContext can't be stopped early, so the test on found turns the remaining visits into
    // no-ops.
    for (const QorCmdAccess* child = holder.GetChild(); child && !found; child = child->GetNext())
      if (child->GetName() == name && child->GetPersistence() != 0 &&
          dynamic_cast<const QorCmdContainer*>(child))
        found = child;
  };
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame()) look(*frame);
  ForEachContext([&](QorCmdAccess& context, const QorString&) { look(context); });
  return found;
}

void DiffSection(const QorCmdAccess& saved, const QorString& where, std::vector<QorString>& lines) {
  // Fills {1} and {2} with the place and the section for every line, so a and b are {3} and {4}.
  // Texts that have no {4} leave b out.
  auto line = [&](const char* key, const char* text, const QorString& a, const QorString& b = QorString()) {
    lines.push_back(State::Message(key, text, {where, saved.GetName(), a, b}));
  };
  std::set<QorString> now;
  CollectCommands(&saved, now);
  const QorCmdAccess* standard = StandardSection(saved.GetName());
  // Without a standard section of that name there is nothing to compare with, so one line with the
  // number of distinct commands replaces the list of additions.
  if (!standard) {
    line("Diff.UserSection", "{1}: {2}: a section of the user's, with {3} commands",
         QorString::FromInt(static_cast<long long>(now.size())));
    return;
  }
  QorString title = saved.GetOwnTitle().ConvertToUTF8();
  QorString standardTitle = standard->GetOwnTitle().ConvertToUTF8();
  // An empty title means the saved section has none of its own, which is not a difference.
  if (!title.IsEmpty() && title != standardTitle)
    line("Diff.Title", "{1}: {2}: titled {3} (standard {4})", Quote(title), Quote(standardTitle));
  std::set<QorString> before;
  CollectCommands(standard, before);
  // With A and C saved and A and B in the standard, this loop gives "+ C" and the next one "- B".
  // A section that was only reordered gives no line.
  for (const QorString& command : now)
    if (!before.contains(command)) line("Diff.Added", "{1}: {2}: + {3}", command);
  for (const QorString& command : before)
    if (!now.contains(command)) line("Diff.Removed", "{1}: {2}: - {3}", command);
}

void DiffSaved(const QorCmdAccess& context, const QorString& where, std::vector<QorString>& lines) {
  for (const QorCmdAccess* section = context.GetChild(); section; section = section->GetNext())
    if (dynamic_cast<const QorCmdContainer*>(section)) DiffSection(*section, where, lines);
}

void DiffCommands(std::vector<QorString>& lines) {
  for (QorCommandHeader* header : State::Headers()) {
    const QorString& id = header->GetID();
    File::Presentation now = State::PresentationNow(id);
    // A field without a value is passed over, and so is one whose value equals the default; only a
    // real difference gives a line.
    auto line = [&](const char* field, const std::optional<QorString>& value, const QorString& standard) {
      if (value && *value != standard)
        lines.push_back(State::Message("Diff.Command", "commands: {1} {2} {3} (standard {4})",
                                       {id, State::FieldName(field), Quote(*value), Quote(standard)}));
    };
    line("accelerator", now.accelerator, header->GetDefaultAccelerator().ConvertToUTF8());
    line("title", now.title, header->GetDefaultTitle().ConvertToUTF8());
    line("alias", now.alias, header->GetDefaultUserAlias().ConvertToUTF8());
    // The index runs 0, 1, 2 while the field names are icon0, icon2 and icon4. The same index
    // picks the state from File::IconStates, so names and states must stay in the same order.
    for (int i = 0; i < 3; ++i)
      line(i == 0   ? "icon0"
           : i == 1 ? "icon2"
                    : "icon4",
           now.icons[i], header->GetDefaultIconName(File::IconStates[i]));
  }
}

}  // namespace

std::vector<QorString> QorAfrCustomizationReport::GetConflicts() {
  State::MessageScope messages;
  std::vector<QorString> lines;
  FindAcceleratorClashes(lines);
  ForEachContext(
      [&](QorCmdAccess& context, const QorString& where) { FindTreeProblems(context, where, lines); });
  // ForEachContext begins after the frame, so the frame's own sections are checked here.
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame())
    FindTreeProblems(*frame, State::Message("Context.Frame", "frame"), lines);
  return lines;
}

std::vector<QorString> QorAfrCustomizationReport::GetDiff() {
  State::MessageScope messages;
  std::vector<QorString> lines;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // With no frame the loop has nothing to visit, but the command and settings differences further
  // down are still reported.
  for (const QorCmdAccess* node = frame ? frame->GetPreferences() : nullptr; node; node = node->GetNext()) {
    const auto* workshop = dynamic_cast<const QorCmdWorkshop*>(node);
    if (!workshop) continue;
    DiffSaved(*workshop,
              State::Message("Context.WorkshopToolbars", "toolbars of workshop {1}", {workshop->GetName()}),
              lines);
    for (const QorCmdAccess* bench = workshop->GetWorkbench(); bench; bench = bench->GetNext()) {
      QorString where =
          State::Message("Context.WorkbenchToolbars", "toolbars of workbench {1}", {bench->GetName()});
      // DiffSaved gives no lines for a workbench without children, so a user's workbench saved
      // like that would otherwise go unmentioned.
      if (bench->GetPersistence() == 0 && !bench->GetChild())
        lines.push_back(State::Message("Diff.WholeWorkbench", "{1}: saved as a whole", {where}));
      DiffSaved(*bench, where, lines);
    }
  }
  for (const QorHeaderAttributes* record = frame ? frame->GetUserHeaders() : nullptr; record;
       record = record->GetNext())
    lines.push_back(
        State::Message("Diff.UserCommand", "commands: + the user command {1}", {record->GetID()}));
  DiffCommands(lines);
  // Settings are not compared with a standard here: each attribute that AttributesNow returns gets
  // its line.
  for (const QorString& name : File::Repositories())
    for (const auto& [key, attribute] : State::AttributesNow(name))
      lines.push_back(State::Message("Diff.Setting", "{1}: {2} {3}",
                                     {State::PartName(name), key, State::Shown(attribute)}));
  return lines;
}
