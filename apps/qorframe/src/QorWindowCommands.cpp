// Commands on the windows: listing and drawing them, acting on their widgets as the user does, and the
// message boxes.

#include <ostream>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDlgTextRenderer.h"
#include "QorDlgWindow.h"
#include "QorHost.h"
#include "QorHostText.h"
#include "QorUserSimulation.h"

namespace {

// Lets shell commands act on the program's windows as a user would: list and draw them, press,
// type, select and drag in them, and answer message boxes. A command resolves a widget path, then
// where needed turns line texts into line numbers, and hands the result to a QorDlgUser act whose
// answer becomes the shell's outcome. Lookups write their error into an outcome that starts as
// done, so a command can return it untouched on success. Message box commands work on a queue of
// answers and a log instead of on widgets. The last function registers everything, with the
// argument limits that the handlers count on when they index their arguments.
const char* const WindowsTopic = "Windows and widgets";
const char* const BoxesTopic = "Message boxes";

// Turns the answer of a simulated act into the shell's: a refused act becomes an error with the
// act's own message.
QorShellOutcome FromAct(const QorDlgActResult& result) {
  return result ? QorShellOutcome::Done() : QorShellOutcome::Fail(result.message.str());
}

// A tab page below holder by its tab's title or its name; windows inside holder have their own pages.
QorDialog* FindPage(const QorDialog& holder, const std::string& titleOrName) {
  // Searches depth first and tests a child before what is below it, so an outer tab page wins over
  // a nested one of the same title.
  for (QorDialog* child : holder.GetDialogChildren()) {
    if (dynamic_cast<QorDlgWindow*>(child)) continue;
    if (dynamic_cast<QorDlgTabPage*>(child) &&
        (QorUtf8(child->GetTitle()) == titleOrName || child->GetName().str() == titleOrName))
      return child;
    if (QorDialog* page = FindPage(*child, titleOrName)) return page;
  }
  return nullptr;
}

// A tab page named alone: the one of the only open window that has such a tab.
QorDialog* FindPageInOpenWindows(const std::string& titleOrName, std::string& problem) {
  // Takes at most one page from each window, so finding more than one means that several windows
  // have the tab.
  std::vector<QorDialog*> pages;
  std::string windows;
  for (QorDlgWindow* window : QorDlgUser::GetWindows()) {
    // Hidden windows are skipped, so a tab in one of them neither matches nor makes the name
    // ambiguous.
    if (window->GetVisibility() != QorDlgShow) continue;
    if (QorDialog* page = FindPage(*window, titleOrName)) {
      pages.push_back(page);
      windows += (windows.empty() ? "" : ", ") + window->GetName().str();
    }
  }
  if (pages.size() == 1) return pages.front();
  // The window names collected so far supply a usable example: with "DocumentProperties,
  // Customize" and the tab Layers, the text up to the first comma gives
  // "DocumentProperties/Layers".
  problem = pages.empty()
                ? "no open window has a tab \"" + titleOrName + "\""
                : "several windows have a tab \"" + titleOrName + "\" (" + windows + "): say which, as in " +
                      windows.substr(0, windows.find(',')) + "/" + titleOrName;
  return nullptr;
}

// The widget a path names ("Window/widget", with as many parents between as make it unique).
QorDialog* FindWidget(const std::string& path, QorShellOutcome& outcome) {
  // Outcome is written only on failure, so callers pass one that is already done and may return it
  // as it is.
  QorString problem;
  QorDialog* widget = QorDlgUser::Find(QorString(path), &problem);
  if (!widget)
    outcome = QorShellOutcome::Fail(problem.IsEmpty() ? "no widget \"" + path + "\"" : problem.str());
  return widget;
}

// A tab page by its path, by a window's path and the tab's title (drawings show the titles), or by its title
// or name alone when one open window only has it.
QorShellOutcome ChooseTab(const QorShellArgs& args) {
  // Tries the exact path first. If that fails, the part before the last slash is looked up as the
  // holder and the rest as a tab's title or name: "DocumentProperties/Layers" searches
  // "DocumentProperties" for the tab "Layers". A name without a slash goes straight to the search
  // over open windows.
  QorString problem;
  std::size_t slash = args[0].rfind('/');
  QorDialog* page = slash == std::string::npos ? nullptr : QorDlgUser::Find(QorString(args[0]), &problem);
  if (!page && slash != std::string::npos) {
    // This outcome is dropped on purpose of the flow: when the holder is missing too, the error
    // shown below is the one from looking up the whole path.
    QorShellOutcome outcome = QorShellOutcome::Done();
    QorDialog* holder = FindWidget(args[0].substr(0, slash), outcome);
    page = holder ? FindPage(*holder, args[0].substr(slash + 1)) : nullptr;
  }
  if (!page && slash == std::string::npos) {
    // This search has its own message, which tells a tab that no open window has from one that
    // several have.
    std::string alone;
    page = FindPageInOpenWindows(args[0], alone);
    if (!page) return QorShellOutcome::Fail(alone);
  }
  if (!page)
    return QorShellOutcome::Fail(problem.IsEmpty() ? "no tab page \"" + args[0] + "\"" : problem.str());
  return FromAct(QorDlgUser::ChooseTab(page));
}

// A line of a list or a combo: the line of that text, else a line number (from 0).
bool FindLine(QorDialog* widget, const std::string& text, int& line, QorShellOutcome& outcome) {
  // The text wins over the number: in a list with the lines "10" and "0", the word 0 means the
  // second line, index 1. For a widget that is neither a list nor a combo only a number can match.
  // A number is not compared with the count of lines here.
  QorUnicodeString wanted(text.c_str());
  if (auto* list = dynamic_cast<QorDlgList*>(widget))
    line = list->LocateLine(wanted);
  else if (auto* combo = dynamic_cast<QorDlgCombo*>(widget))
    line = combo->LocateLine(wanted);
  else
    line = -1;
  if (line >= 0 || QorParseInt(text, line)) return true;
  outcome = QorShellOutcome::Fail("\"" + widget->GetName().str() + "\" has no line \"" + text + "\"");
  return false;
}

bool FindLines(QorDialog* widget, const QorShellArgs& texts, std::vector<int>& lines,
               QorShellOutcome& outcome) {
  // Stops at the first word that names no line. Callers then return the error before acting, so a
  // selection or a drag is not carried out in part.
  for (const std::string& text : texts) {
    int line = -1;
    if (!FindLine(widget, text, line, outcome)) return false;
    lines.push_back(line);
  }
  return true;
}

// --- windows, draw ---

QorShellOutcome Windows(QorHost& host, const QorShellArgs& args) {
  // The only argument accepted is --all, so its presence alone decides, and another word is an
  // error.
  bool all = !args.empty();
  if (all && args[0] != "--all") return QorShellOutcome::Fail("unknown option \"" + args[0] + "\"");
  int listed = 0;
  for (QorDlgWindow* window : QorDlgUser::GetWindows()) {
    bool shown = window->GetVisibility() == QorDlgShow;
    if (!shown && !all) continue;
    ++listed;
    host.Out() << QorDlgUser::GetWindowPath(window).str() << "  \"" << QorUtf8(window->GetTitle()) << "\"  ("
               << window->IsA() << (shown ? "" : ", hidden");
    // The dialog parent may be a widget inside another window, so the window around it is the one
    // named.
    if (QorDlgWindow* parent = window->GetDialogParent() ? window->GetDialogParent()->GetWindow() : nullptr)
      host.Out() << ", in " << parent->GetName().str();
    host.Out() << ")\n";
  }
  if (listed == 0) host.Out() << "No window is open.\n";
  return QorShellOutcome::Done();
}

// The windows on screen but the application window, whose toolbars "toolbars" shows in less room.
QorShellOutcome DrawOpenWindows(QorHost& host, const QorDlgTextRenderer::Options& options) {
  // The application window is left out of the drawing, but its name is still needed for the
  // message when nothing else is open.
  QorDlgWindow* document = l_QorApplicationFrame::GetFrame()->GetApplicationDocument();
  int drawn = 0;
  for (QorDlgWindow* window : QorDlgUser::GetWindows()) {
    if (window == document || window->GetVisibility() != QorDlgShow) continue;
    // The counter is tested before it is raised, so a blank line stands between drawings and not
    // before the first.
    host.Out() << (drawn++ ? "\n" : "") << QorDlgUser::GetWindowPath(window).str() << ":\n"
               << QorDlgTextRenderer::Render(window, options);
  }
  if (drawn == 0)
    host.Out() << "No window is open (\"start DocumentProperties\" opens one). The application window is "
               << document->GetName().str() << "; \"toolbars\" lists its toolbars.\n";
  return QorShellOutcome::Done();
}

QorShellOutcome Draw(QorHost& host, const QorShellArgs& args) {
  QorDlgTextRenderer::Options options;
  std::string path;
  bool noHidden = false;
  // Options may stand before or after the path. The first word without leading dashes is the path,
  // and a second one is an error.
  for (const std::string& arg : args) {
    if (arg == "--names")
      options.showNames = true;
    else if (arg == "--all-lines")
      options.allLines = true;
    else if (arg == "--no-hidden")
      noHidden = true;
    else if (arg.starts_with("--"))
      return QorShellOutcome::Fail("unknown option \"" + arg + "\"");
    else if (path.empty())
      path = arg;
    else
      return QorShellOutcome::Fail("one window or widget only (\"" + arg + "\" is another)");
  }
  // A hidden widget is only of use to someone looking for the names of widgets.
  options.showHidden = options.showNames && !noHidden;
  // Without a path every open window but the application window is drawn; with one, only that
  // window or widget, whether or not it is on screen.
  if (path.empty()) return DrawOpenWindows(host, options);
  QorShellOutcome outcome = QorShellOutcome::Done();
  if (QorDialog* dialog = FindWidget(path, outcome))
    host.Out() << QorDlgTextRenderer::Render(dialog, options);
  return outcome;
}

// --- acts on one widget ---

using WidgetAct = QorDlgActResult (*)(QorDialog*);

// Builds a command for an act that needs only a widget. The lambda copies the function pointer, so
// nothing has to outlive this call, and the limits of one argument make args[0] valid.
QorShellCommand OneWidgetAct(const char* name, const char* usage, const char* summary, WidgetAct act) {
  return {WindowsTopic, name, usage, summary, "", 1, 1, [act](const QorShellArgs& args) {
            QorShellOutcome outcome = QorShellOutcome::Done();
            QorDialog* widget = FindWidget(args[0], outcome);
            return widget ? FromAct(act(widget)) : outcome;
          }};
}

using LineAct = QorDlgActResult (*)(QorDialog*, int);

// Like OneWidgetAct, for acts on one line of a list.
QorShellCommand OneLineAct(const char* name, const char* summary, LineAct act) {
  return {WindowsTopic, name, "LIST LINE", summary, "", 2, 2, [act](const QorShellArgs& args) {
            QorShellOutcome outcome = QorShellOutcome::Done();
            QorDialog* list = FindWidget(args[0], outcome);
            int line = -1;
            // The list must be found first, as FindLine resolves the line on that widget and uses
            // its name in the error.
            if (!list || !FindLine(list, args[1], line, outcome)) return outcome;
            return FromAct(act(list, line));
          }};
}

// Shared by select and deselect. --quiet is recognized anywhere after the widget, so a line with
// that very text can be given only by its number.
QorShellOutcome Select(const QorShellArgs& args, bool select) {
  bool notify = true;
  QorShellArgs texts;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--quiet")
      notify = false;
    else
      texts.push_back(args[i]);
  }
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorDialog* widget = FindWidget(args[0], outcome);
  std::vector<int> lines;
  if (!widget || !FindLines(widget, texts, lines, outcome)) return outcome;
  if (!select) return FromAct(QorDlgUser::DeselectLines(widget, lines, notify));
  // A single line has its own act; any other count goes through the one for several lines.
  // Deselecting makes no such difference.
  if (lines.size() == 1) return FromAct(QorDlgUser::SelectLine(widget, lines[0], notify));
  return FromAct(QorDlgUser::SelectLines(widget, lines, notify));
}

QorShellOutcome Type(const QorShellArgs& args) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorDialog* editor = FindWidget(args[0], outcome);
  std::string text;
  // The shell has already split the line at blanks, so the words are joined again with one blank
  // each: two blanks typed between words arrive as one unless they were inside quotes.
  for (std::size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
  return editor ? FromAct(QorDlgUser::TypeText(editor, QorUnicodeString(text.c_str()))) : outcome;
}

// Serves backspace (caret false) and caret (caret true). All numbers are checked before the act,
// so a bad second number leaves the editor as it was.
QorShellOutcome NumberedEditorAct(const QorShellArgs& args, bool caret) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorDialog* editor = FindWidget(args[0], outcome);
  if (!editor) return outcome;
  std::vector<int> numbers;
  for (std::size_t i = 1; i < args.size(); ++i) {
    int number = 0;
    if (!QorParseInt(args[i], number) || number < 0)
      return QorShellOutcome::Fail("\"" + args[i] + "\" is not a number from 0");
    numbers.push_back(number);
  }
  // Without a number backspace is pressed once.
  if (!caret) return FromAct(QorDlgUser::PressBackspace(editor, numbers.empty() ? 1 : numbers[0]));
  if (numbers.empty()) return QorShellOutcome::Fail("caret needs a position");
  // One number places the caret, since start and end are then the same: 4 gives 4 to 4, while 2 5
  // selects from 2 to 5.
  return FromAct(QorDlgUser::SetCaret(editor, numbers[0], numbers.size() > 1 ? numbers[1] : numbers[0]));
}

QorShellOutcome Check(const QorShellArgs& args) {
  // The word is checked before the widget is looked up; after this, anything that is not "on" can
  // only be "off".
  if (args[1] != "on" && args[1] != "off")
    return QorShellOutcome::Fail("say on or off, not \"" + args[1] + "\"");
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorDialog* button = FindWidget(args[0], outcome);
  return button ? FromAct(QorDlgUser::SetCheck(button, args[1] == "on")) : outcome;
}

// drag SOURCE [LINE...] to TARGET [at X Y] [copy|move]
QorShellOutcome Drag(const QorShellArgs& args) {
  // The first word "to" divides source from target, so a source line with that text has to be
  // given by its number. The word can be neither first nor last, which guarantees a source before
  // it and a target after it.
  auto to = std::find(args.begin(), args.end(), "to");
  if (to == args.end() || to == args.begin() || to + 1 == args.end())
    return QorShellOutcome::Fail("say what goes where: drag SOURCE [LINE...] to TARGET");
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorDialog* source = FindWidget(args[0], outcome);
  std::vector<int> lines;
  // The words between the source and "to" are its lines. With none, the list passed on is empty.
  if (!source || !FindLines(source, QorShellArgs(args.begin() + 1, to), lines, outcome)) return outcome;
  QorDialog* target = FindWidget(*(to + 1), outcome);
  if (!target) return outcome;
  // Effect 1 is copy and 2 is move. `drag A 3 to B at 10 5 copy` ends with x 10, y 5 and effect 1;
  // without the words after the target it is 0, 0 and 2.
  int x = 0, y = 0, effect = 2;
  for (auto word = to + 2; word != args.end(); ++word) {
    if (*word == "copy" || *word == "move") {
      effect = *word == "copy" ? 1 : 2;
    } else if (*word == "at") {
      // Counts the word "at" itself, so fewer than 3 words left means that X or Y is missing.
      // Testing this first keeps the two reads within the arguments.
      if (args.end() - word < 3 || !QorParseInt(*(word + 1), x) || !QorParseInt(*(word + 2), y))
        return QorShellOutcome::Fail("at needs two numbers: at X Y");
      // Skips X and Y; the loop's own step then moves past "at".
      word += 2;
    } else {
      return QorShellOutcome::Fail("unexpected \"" + *word + "\" after the target (at X Y, copy or move)");
    }
  }
  return FromAct(QorDlgUser::DragAndDrop(source, lines, target, x, y, effect));
}

// The files are passed on in the order given, as written; whether they suit the dialog is left to
// the act.
QorShellOutcome Choose(const QorShellArgs& args) {
  QorShellOutcome outcome = QorShellOutcome::Done();
  QorDialog* dialog = FindWidget(args[0], outcome);
  std::vector<QorUnicodeString> files;
  for (std::size_t i = 1; i < args.size(); ++i) files.emplace_back(args[i].c_str());
  return dialog ? FromAct(QorDlgUser::ChooseFiles(dialog, files)) : outcome;
}

// --- message boxes ---

QorShellOutcome Answer(QorHost& host, const QorShellArgs& args) {
  // The word close stands for the No button. -1 marks a word that is none of the three.
  int button = args[0] == "ok"       ? QorDlgOKButton
               : args[0] == "cancel" ? QorDlgCancelButton
               : args[0] == "close"  ? QorDlgNoButton
                                     : -1;
  if (button < 0) return QorShellOutcome::Fail("answer ok, cancel or close, not \"" + args[0] + "\"");
  int count = 1;
  // The count is optional and must be at least 1. It is checked before queueing, so a bad count
  // queues nothing.
  if (args.size() == 2 && (!QorParseInt(args[1], count) || count < 1))
    return QorShellOutcome::Fail("\"" + args[1] + "\" is not a count from 1");
  for (int i = 0; i < count; ++i) QorDlgReplyPolicy::QueueAnswer(button);
  // Prints the length of the whole queue, which may be more than this call added.
  host.Out() << QorDlgReplyPolicy::GetQueuedCount() << " answer(s) queued for the next boxes.\n";
  return QorShellOutcome::Done();
}

// Without an argument prints the log, numbered from 1; `boxes clear` empties it and prints
// nothing.
QorShellOutcome Boxes(QorHost& host, const QorShellArgs& args) {
  if (!args.empty()) {
    if (args[0] != "clear")
      return QorShellOutcome::Fail("unknown argument \"" + args[0] + "\" (boxes [clear])");
    QorDlgBoxLog::Clear();
    return QorShellOutcome::Done();
  }
  const std::vector<QorDlgBoxRecord>& boxes = QorDlgBoxLog::GetRecords();
  if (boxes.empty()) host.Out() << "No message box was shown.\n";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const QorDlgBoxRecord& box = boxes[i];
    host.Out() << i + 1 << ". " << box.windowName.str() << " \"" << QorUtf8(box.title) << "\""
               << ((box.style & QorDlgNfyWarning) ? " warning" : "")
               << ((box.style & QorDlgNfyInformation) ? " information" : "") << '\n'
               << QorIndent(QorUtf8(box.text), "   ");
    // Only a blocking box waits for an answer, so only then is there a button to show.
    if (box.blocking) host.Out() << "   -> " << QorButtonName(box.answer) << '\n';
  }
  return QorShellOutcome::Done();
}

}  // namespace

// Commands that print capture the host by reference, so it must outlive the shell's use of them.
// The others are plain functions or lambdas that capture nothing from here.
void QorAddWindowCommands(QorHost& host) {
  QorShell& shell = host.Shell();
  shell.Add({WindowsTopic, "windows", "[--all]", "lists the open windows (--all: the hidden ones too)", "", 0,
             1, [&host](const QorShellArgs& args) { return Windows(host, args); }});
  // The upper limit of 4 is one path and the three options.
  shell.Add({WindowsTopic, "draw", "[WINDOW] [--names] [--all-lines] [--no-hidden]",
             "draws a window as text (alone: every open window)",
             "WINDOW may also be a widget path. --names writes each widget's name before it, to find the\n"
             "paths the other commands take, and shows hidden widgets as (hidden: name) (--no-hidden leaves\n"
             "them out); --all-lines shows every line of the lists.\n"
             "\n"
             "What the marks mean:\n"
             "  +- Title ---+      a window, a titled frame or a toolbar; the menu bar has one per menu\n"
             "  [Tab] | Tab        tabs, the selected one in brackets, its page below the ====\n"
             "  [ Title ]          a push button; [x] / [ ] a check button; (*) / ( ) a radio button\n"
             "  [text    ]         an editor; [text   v] a combo and its line\n"
             "  +------+  >line    a list, > before its selected lines; (n more) lines out of view\n"
             "  {icon NAME}        an icon (NAME is its file in the icons folders)\n"
             "  {lock}, {LOCKED}   a lock control, open or locked by the administrator\n"
             "  ~text~             greyed out: it cannot be used now\n"
             "  <name>             a widget without a title\n"
             "  menu: [item] ...   an open contextual menu, below its list (with --names: the items' names)\n"
             "  (!), (i)           a warning or information message box",
             0, 4, [&host](const QorShellArgs& args) { return Draw(host, args); }});
  shell.Add(OneWidgetAct("click", "WIDGET", "clicks a button or a menu item, toggles a check button",
                         QorDlgUser::Click));
  shell.Add(OneLineAct("dclick", "double clicks a line of a list", QorDlgUser::DoubleClick));
  shell.Add(OneLineAct("rclick", "right clicks a line of a list: its contextual menu opens",
                       QorDlgUser::RightClick));
  shell.Add(OneWidgetAct("closemenu", "MENU", "closes an open contextual menu without choosing",
                         QorDlgUser::CloseMenu));
  shell.Add(
      {WindowsTopic, "type", "EDITOR TEXT...", "types text into an editor, key by key", "", 2, -1, Type});
  // The limits leave at most one number after the editor here, and one or two for caret, which is
  // what NumberedEditorAct reads.
  shell.Add({WindowsTopic, "backspace", "EDITOR [COUNT]", "presses backspace in an editor (COUNT times)", "",
             1, 2, [](const QorShellArgs& args) { return NumberedEditorAct(args, false); }});
  shell.Add(OneWidgetAct("clear", "EDITOR", "selects all the text of an editor and erases it",
                         QorDlgUser::ClearText));
  shell.Add({WindowsTopic, "caret", "EDITOR START [END]",
             "places the caret, or selects characters START to END", "", 2, 3,
             [](const QorShellArgs& args) { return NumberedEditorAct(args, true); }});
  shell.Add(OneWidgetAct("enter", "EDITOR", "presses Enter in an editor", QorDlgUser::PressEnter));
  shell.Add({WindowsTopic, "select", "LIST LINE... [--quiet]",
             "selects lines of a list, or the line of a combo",
             "A LINE is the text of a line, else its number (from 0). --quiet selects without the\n"
             "selection notification, as code does.",
             2, -1, [](const QorShellArgs& args) { return Select(args, true); }});
  shell.Add({WindowsTopic, "deselect", "LIST LINE... [--quiet]", "takes lines out of a list's selection", "",
             2, -1, [](const QorShellArgs& args) { return Select(args, false); }});
  shell.Add(
      {WindowsTopic, "check", "BUTTON on|off", "turns a check or radio button on or off", "", 2, 2, Check});
  shell.Add({WindowsTopic, "tab", "PAGE", "chooses a tab page",
             "PAGE is the page's path, or a window's path and the tab's title: DocumentProperties/Layers.\n"
             "Alone, a tab's title (in your language) or name is enough when one open window only has it:\n"
             "tab Toolbars on the open Customize dialog.",
             1, 1, ChooseTab});
  // The least is three words: a source, "to" and a target. Drag itself checks what follows, so
  // there is no upper limit.
  shell.Add({WindowsTopic, "drag", "LIST [LINE...] to TARGET [at X Y] [copy|move]",
             "drags lines of a list and drops them on a widget",
             "Without LINE the selection is dragged. X and Y are relative to the target (default 0 0);\n"
             "the effect asked is move unless copy is said.",
             3, -1, Drag});
  shell.Add(OneWidgetAct("ok", "WINDOW", "presses a window's OK button", QorDlgUser::PressOK));
  shell.Add(OneWidgetAct("cancel", "WINDOW", "presses a window's Cancel button", QorDlgUser::PressCancel));
  shell.Add(OneWidgetAct("apply", "WINDOW", "presses a window's Apply button", QorDlgUser::PressApply));
  shell.Add(OneWidgetAct("close", "WINDOW", "closes a window with its close box", QorDlgUser::CloseWindow));
  shell.Add({WindowsTopic, "choose", "FILEDIALOG FILE...", "chooses files in a file dialog and presses OK",
             "", 2, -1, Choose});
  shell.Add({BoxesTopic, "answer", "ok|cancel|close [COUNT]", "queues the answer of the next blocking box",
             "Without queued answers a script answers OK, and the prompt asks you.", 1, 2,
             [&host](const QorShellArgs& args) { return Answer(host, args); }});
  shell.Add({BoxesTopic, "boxes", "[clear]", "the boxes shown so far, or clears the log", "", 0, 1,
             [&host](const QorShellArgs& args) { return Boxes(host, args); }});
}
