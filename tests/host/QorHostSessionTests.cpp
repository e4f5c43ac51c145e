// qorframe as its users run it: a process started on a script of shell commands, with a settings folder of
// its own, stopped, and started again on the same folder.

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QorTempDir.h"

namespace {

// What one finished run left behind. The status is the exit code, or 128 plus the signal's number
// when a signal ended the process: signal 11 gives 139, which cannot be taken for the 0, 1 or 2
// the tests expect.
struct Session {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs qorframe with arguments, its standard input read from a file holding input, with a language.
Session RunHost(const std::vector<std::string>& arguments, const std::string& input = "",
                const char* language = "C") {
  // The three streams are plain files in a folder of this run, not pipes. The parent reads nothing
  // until the process has ended, and a child writing more than a pipe holds would wait for ever.
  // The folder must live until the return expression has read both files.
  QorTempDir io;
  QorWriteFile(io / "in", input);
  pid_t child = fork();
  if (child == 0) {
    int in = open((io / "in").c_str(), O_RDONLY);
    int out = open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The files take the places of the standard streams before execv, which keeps descriptors 0, 1
    // and 2 open for the new program.
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Set after the fork, so the language changes for the child alone and the test process keeps
    // its own.
    setenv("LC_ALL", language, 1);
    // The first entry is the program itself and the list must end with a null pointer: {"--help"}
    // becomes the binary, "--help", null. execv takes pointers to non-const text, hence the casts;
    // the strings still belong to arguments.
    std::vector<char*> argv{const_cast<char*>(QOR_HOST_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(QOR_HOST_BINARY, argv.data());
    // Reached only when execv failed. _exit leaves without running the exit handlers or flushing
    // the stream buffers that the child copied from the test process; 127 is what a shell answers
    // for a command it cannot find.
    _exit(127);
  }
  int status = 0;
  // The output files are complete only once the process has ended, so the wait comes before they
  // are read.
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), QorReadFile(io / "out"),
          QorReadFile(io / "err")};
}

// Runs qorframe at a terminal, as a person does: the prompt, its greeting, the lines of input typed; answers
// what the terminal showed.
std::string RunAtTerminal(const QorTempDir& settings, const std::string& input) {
  int terminal = -1;
  // The child gets the new terminal as its input, output and error stream, so the text answered
  // mixes what the other runs keep apart in out and err.
  pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    setenv("LC_ALL", "C", 1);
    execl(QOR_HOST_BINARY, QOR_HOST_BINARY, "--settings", settings.str().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // A failure is answered as text. The caller's search for the expected words then fails and
  // prints this as the reason.
  if (child < 0) return "forkpty failed";
  // The whole input is written before the first read. It has to end the session itself, for
  // example with "quit", because the loop below goes on until the child has let go of its
  // terminal.
  if (write(terminal, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    return "write failed";
  std::string shown;
  char buffer[4096];
  // When the last user of the other side is gone, Linux answers a read here with an error and not
  // with an end of file. The test for more than 0 ends the loop in both cases.
  for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
  close(terminal);
  waitpid(child, nullptr, 0);
  return shown;
}

// A session of the sample application on a settings folder, the script read from standard input.
Session RunScript(const QorTempDir& settings, const std::string& script) {
  // The "-" names standard input as the script, which is why the errors of these runs begin with
  // "stdin:" and a line number. The language stays at RunHost's default, "C".
  return RunHost({"--settings", settings.str(), "--script", "-"}, script);
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

std::vector<std::filesystem::path> FilesStartingWith(const QorTempDir& folder, const std::string& prefix) {
  // Looks at the folder itself, not below it, and compares file names, not whole paths. The order
  // of a directory listing is not defined, so the callers check that there is one match before
  // they use the first.
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

// A qorframe running beside the test on a script it is sent line by line, as a second user's session.
class LiveHost {
 public:
  // Starting does not wait for the session to be ready; Run("") does that. If a pipe cannot be
  // made, _pid stays at -1, and Finish then answers -1, which a test expecting 0 reports.
  explicit LiveHost(const QorTempDir& settings) : _errPath(_io / "err") {
    int in[2], out[2];
    // Close on exec: another session started later must not hold this one's input open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      int err = open(_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // The copies made by dup2 do not carry the close-on-exec flag of the pipe, so 0 and 1 stay
      // open in qorframe while the pipe's own descriptors are closed by execv.
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err, 2);
      close(in[1]);
      close(out[0]);
      setenv("LC_ALL", "C", 1);
      // A copy of its own, because execv wants writable text and the array holds a pointer into
      // this string until the program is replaced.
      std::string folder = settings.str();
      std::vector<char*> argv{
          const_cast<char*>(QOR_HOST_BINARY), const_cast<char*>("--settings"), folder.data(),
          const_cast<char*>("--script"),      const_cast<char*>("-"),          nullptr};
      execv(QOR_HOST_BINARY, argv.data());
      _exit(127);
    }
    // The parent lets go of the child's two ends. While it still held the writing end of the
    // output pipe, the reading loop in Finish would never see the end of the output.
    close(in[0]);
    close(out[1]);
    _in = in[1];
    _out = out[0];
  }
  ~LiveHost() { Finish(); }
  LiveHost(const LiveHost&) = delete;
  LiveHost& operator=(const LiveHost&) = delete;

  // Sends the lines and waits until the session answered the echo that follows them.
  void Run(const std::string& lines) {
    // The number makes each mark new, since _output keeps the text of earlier calls: the second
    // call waits for "done 2" and is not satisfied by the "done 1" already there. The lines given
    // must be empty or end with a line break, or the echo would join the last of them.
    std::string mark = "done " + std::to_string(++_marks);
    std::string text = lines + "echo " + mark + "\n";
    if (write(_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
    char buffer[4096];
    // The line break belongs to the search, so that "done 1" is not found in "done 10". If the
    // session ends early the read answers 0 and Run returns quietly; the test sees it in the
    // status from Finish. Error text goes to a file, so it cannot fill a pipe that nobody reads.
    while (!Contains(_output, mark + "\n")) {
      ssize_t got = read(_out, buffer, sizeof buffer);
      if (got <= 0) return;
      _output.append(buffer, got);
    }
  }
  // Ends the input and answers the exit status.
  int Finish() {
    // May be called again: the tests call it for the status and the destructor calls it once more.
    // After the first time _pid is -1 and the status kept is answered, so the process is waited
    // for once.
    if (_pid <= 0) return _status;
    // Closing the input is what ends the script. The output is then read to its end before the
    // wait, as a child blocked on a full pipe would never finish.
    close(_in);
    char buffer[4096];
    for (ssize_t got; (got = read(_out, buffer, sizeof buffer)) > 0;) _output.append(buffer, got);
    close(_out);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return _status;
  }
  const std::string& Output() const { return _output; }
  // Reads the file afresh on each call. It is sure to be complete only after Finish; before that
  // it holds what the session has written so far.
  std::string Errors() const { return QorReadFile(_errPath); }

 private:
  // Must stay above _errPath: members are initialised in the order of their declaration, and the
  // path is made from this folder.
  QorTempDir _io;
  std::filesystem::path _errPath;
  // Above 0 just from a fork that worked until Finish has waited for the process; Finish relies on
  // this to know whether there is anything to end.
  pid_t _pid = -1;
  int _in = -1, _out = -1;
  // Counts the calls of Run, to give each its own mark.
  int _marks = 0;
  int _status = -1;
  std::string _output;
};

TEST(HostSession, ShowsTheSampleApplication) {
  QorTempDir settings;
  // The five lines ask for the product, the workbenches, the toolbars and the commands titled
  // "Mirror". The star stands before the current workbench, and a toolbar's line gives its title
  // in quotes and its name in parentheses.
  Session session = RunScript(settings, "info\nworkbench\ntoolbars\nheaders Mirror\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "Orbweave Studio 2.4")) << session.out;
  EXPECT_TRUE(Contains(session.out, "* Sketching")) << session.out;
  EXPECT_TRUE(Contains(session.out, "\"Profiles\"  (action-bar section SketchProfiles)")) << session.out;
  EXPECT_TRUE(Contains(session.out, "hidden: \"Measure\" (Measure)")) << session.out;
  // Four commands of four categories share the title.
  EXPECT_TRUE(Contains(session.out, "4 of ")) << session.out;
}

TEST(HostSession, SwitchesTheContextAndStartsCommands) {
  QorTempDir settings;
  // A workbench of the other workshop, by its title: the workshop changes too.
  Session session = RunScript(settings,
                              "workbench Surfaces\n"
                              "toolbars\n"
                              "start JoinSurfaces\n"
                              "start SnapToGrid\n"
                              "start SnapToGrid\n");
  // The script has no "quit": reaching the end of the input ends the session with 0 as well.
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "Current workshop Modelling, workbench SurfaceModelling \"Surfaces\"."))
      << session.out;
  EXPECT_TRUE(Contains(session.out, "\"Surface Operations\"")) << session.out;
  // Profiles belongs to the workbench that was left, so its absence shows that the old toolbars
  // went and not just that new ones came.
  EXPECT_FALSE(Contains(session.out, "\"Profiles\"")) << session.out;
  EXPECT_TRUE(Contains(session.out, "ran the sample command \"Join\"")) << session.out;
  // SnapToGrid switches: the first start turns it on and the second off. Both lines are searched
  // as one text, so nothing may be printed between them.
  EXPECT_TRUE(Contains(session.out, "SnapToGrid is on\nSnapToGrid is off\n")) << session.out;
}

// The sample's own dialog, driven as a person does: every kind of act reaches its widgets.
TEST(HostSession, ActsOnTheWidgetsOfADialog) {
  QorTempDir settings;
  Session session = RunScript(settings,
                              "start DocumentProperties\n"
                              "tab DocumentProperties/Layers\n"
                              "select DocumentProperties/shownLayers Hatching \"Hidden edges\"\n"
                              "drag DocumentProperties/shownLayers to DocumentProperties/hiddenLayers\n"
                              "rclick DocumentProperties/shownLayers 0\n"
                              "click DocumentProperties/deleteLayer\n"
                              "tab DocumentProperties/generalPage\n"
                              "type DocumentProperties/titleEditor \" v2\"\n"
                              "select DocumentProperties/units in\n"
                              "check DocumentProperties/readOnly on\n"
                              "draw DocumentProperties\n"
                              "tab DocumentProperties/Layers\n"
                              "draw DocumentProperties/tabs\n"
                              "answer cancel\n"
                              "cancel DocumentProperties\n"
                              "echo still open\n"
                              "close DocumentProperties\n"
                              "quit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "window opened: DocumentProperties \"Document Properties\"\n"))
      << session.out;
  EXPECT_TRUE(Contains(session.out,
                       "|Title [Bracket assembly v2     ]|\n"
                       "|Units [in           v]          |\n"
                       "|[x] Read only                   |\n"))
      << session.out;
  // Construction went with the contextual menu; two layers were dragged to the hidden ones.
  EXPECT_TRUE(Contains(session.out,
                       "| Dimensions      | | Sketch planes   |\n"
                       "| Annotations     | | Hatching        |\n"
                       "+-----------------+ | Hidden edges    |\n"))
      << session.out;
  // Cancel asked first; the answer queued kept the dialog open, and the close box asked again.
  EXPECT_TRUE(Contains(session.out, "  -> Cancel\nstill open\n")) << session.out;
  // No answer was queued for the second box, so OK is taken, and the window closes.
  EXPECT_TRUE(Contains(session.out, "  -> OK\nwindow closed: DocumentProperties\n")) << session.out;
}

TEST(HostSession, ActsRefusedNameTheWidget) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Each case fails for a different reason: a menu item whose menu is not open, a list on a page
  // that is not selected, a line that the combo does not have, a word that is neither on nor off,
  // a widget and a tab that do not exist, and a drag without its "to".
  const Case cases[] = {
      {"click DocumentProperties/deleteLayer", "\"deleteLayer\" is inside \"layerMenu\", hidden"},
      {"select DocumentProperties/shownLayers Construction",
       "inside the page \"layersPage\" that is not selected"},
      {"select DocumentProperties/units km", "\"units\" has no line \"km\""},
      {"check DocumentProperties/readOnly maybe", "say on or off, not \"maybe\""},
      {"type DocumentProperties/nothing x", "nothing"},
      {"tab DocumentProperties/Nowhere", "Nowhere"},
      {"drag DocumentProperties/shownLayers 0 DocumentProperties/hiddenLayers",
       "drag SOURCE [LINE...] to TARGET"},
  };
  for (const Case& c : cases) {
    QorTempDir settings;
    Session session = RunScript(settings, std::string("start DocumentProperties\n") + c.line + "\n");
    EXPECT_EQ(session.status, 1) << c.line;
    EXPECT_TRUE(Contains(session.err, "stdin:2: ")) << session.err;
    EXPECT_TRUE(Contains(session.err, c.error)) << c.line << "\n" << session.err;
  }
}

// The sample's texts in the user's language, English where a translation is missing.
TEST(HostSession, SpeaksTheLanguageOfTheUser) {
  QorTempDir settings;
  // Calls RunHost itself, because RunScript has no way to pass a language.
  Session session = RunHost({"--settings", settings.str(), "--script", "-"},
                            "start DocumentProperties\ndraw\n", "fr_FR.UTF-8");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "+- Propriétés du document ---")) << session.out;
  EXPECT_TRUE(Contains(session.out, "[Général] | Calques")) << session.out;
  // The box may be ticked or not; the test is about the language of its label, not about its
  // state.
  EXPECT_TRUE(Contains(session.out, "[x] Lecture seule") || Contains(session.out, "[ ] Lecture seule"))
      << session.out;
}

// What a module changes through QorIAfrCustomize is saved on quitting and found again by the next run.
TEST(HostSession, CustomisationThroughTheInterfaceSurvivesARestart) {
  QorTempDir settings;
  // Three different edits: a command added to a toolbar, one added inside a group of another
  // section, and a section given a new title.
  Session first = RunScript(settings,
                            "custo AddCommand Standard MeasureItem\n"
                            "custo AddCommand SketchProfiles ExitSketch --group SketchProfiles/Lines\n"
                            "custo RenameSection SketchProfiles \"My Profiles\"\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // The whole output is compared, not a piece of it, so the edits may print nothing beyond their
  // three answers.
  EXPECT_EQ(first.out,
            "AddCommand answered 0: done\nAddCommand answered 0: done\nRenameSection answered 0: done\n");

  Session second = RunScript(settings, "toolbars\ntree SketchProfiles/Lines\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // MeasureItem is the name the command is added by and Measure the title on its button. It stands
  // at the end of the row, and "user's" marks the toolbar as changed by the user.
  EXPECT_TRUE(
      Contains(second.out,
               "\"Standard\"  (toolbar Standard, user's)\n"
               "    [New] [Open...] [Save] [Print...] [Undo] [Redo] [Cut] [Copy] [Paste] [Measure]\n"))
      << second.out;
  // Only the title changed: the section is still called SketchProfiles, and the next commands and
  // runs find it by that name.
  EXPECT_TRUE(Contains(second.out, "\"My Profiles\"  (action-bar section SketchProfiles, user's)"))
      << second.out;
  EXPECT_TRUE(Contains(second.out, "starter ExitSketch \"Exit Sketch\"  (user")) << second.out;
  // The standard copy stays behind the user's, out of sight.
  EXPECT_FALSE(Contains(second.out, "hidden: \"Standard\"")) << second.out;
}

// A toolbar made for every context is back in the next run, in another workshop too; one deleted stays gone.
TEST(HostSession, AToolbarMadeForEveryContextSurvivesARestart) {
  QorTempDir settings;
  // Made in the workshop the sample starts in. The option --global is what should make it appear
  // elsewhere.
  Session first = RunScript(settings,
                            "custo AddSection Everywhere --title \"Every Bar\" --global\n"
                            "custo AddCommand Everywhere MeasureItem\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "AddSection answered 0: done\nAddCommand answered 0: done\n");

  // This run switches to the other workshop before it lists the toolbars, so a toolbar kept for
  // one context would not be found. It then removes the toolbar from there, and the third run
  // looks whether the removal was saved too.
  Session second =
      RunScript(settings, "workshop Modelling\ntoolbars\ncusto RemoveSection Everywhere\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Contains(second.out, "\"Every Bar\"  (toolbar Everywhere, user's)\n    [Measure]\n"))
      << second.out;

  Session third = RunScript(settings, "toolbars\nquit\n");
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_FALSE(Contains(third.out, "Every Bar")) << third.out;
}

// A script stops at its first error, names the line and what was wrong, and leaves the settings unsaved.
TEST(HostSession, CustomisationThroughTheCustomizeDialogSurvivesARestart) {
  QorTempDir settings;
  Session first = RunScript(settings,
                            "start Customize\n"
                            "tab DragDropCustomize/toolbarPage\n"
                            "select DragDropCustomize/barList 2\n"
                            "click DragDropCustomize/pb2\n"
                            "clear RenameToolBar/NewName\n"
                            "type RenameToolBar/NewName \"Main tools\"\n"
                            "ok RenameToolBar\n"
                            "ok DragDropCustomize\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Contains(first.out, "window closed: DragDropCustomize")) << first.out;

  Session second = RunScript(settings, "toolbars\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // The title is new and the name is still View: renaming does not change what the toolbar is
  // found by.
  EXPECT_TRUE(Contains(second.out, "\"Main tools\"  (toolbar View, user's)")) << second.out;
}

// After a restart the window holds one toolbar "Standard", the user's renamed one: the standard copy behind
// it has none, so the drawing, the shell's path and the toolbar list agree.
TEST(HostSession, ARenamedStandardToolbarIsTheOnlyOneOfItsNameAfterARestart) {
  QorTempDir settings;
  Session first = RunScript(settings, "custo RenameSection Standard \"Main tools\"\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;

  // The same toolbar is asked for in three ways: in the list, in a drawing of the whole window
  // that also names hidden widgets, and by its path. The path uses the name Standard, which the
  // new title leaves alone.
  Session second = RunScript(settings,
                             "toolbars\n"
                             "draw QorApplicationDocument --names\n"
                             "draw QorApplicationDocument/Standard\n"
                             "quit\n");
  ASSERT_EQ(second.status, 0) << second.err << second.out;
  EXPECT_TRUE(Contains(second.out, "\"Main tools\"  (toolbar Standard, user's)")) << second.out;
  EXPECT_FALSE(Contains(second.out, "(hidden: Standard)")) << second.out;
  EXPECT_TRUE(Contains(second.out, "+- Main tools -")) << second.out;
}

// A lock set on the Start Menu page makes Undo usable before it is handed over, and Undo takes it back; the
// toolbar lock of the Options page is undone too: the next run has neither.
TEST(HostSession, UndoTakesBackALockedWorkbenchAndTheToolbarLock) {
  QorTempDir settings;
  // Two locks are set and each is followed by its own Undo. The first drawing is made after the
  // workbench was locked and before the Undo, the second after the toolbar lock was taken back.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "select DragDropCustomize/ConfigPage/LeftList \"Sheet Layout\"\n"
                            "rclick DragDropCustomize/ConfigPage/LeftList \"Sheet Layout\"\n"
                            "click DragDropCustomize/ConfigPage/LeftMenu/lockUnlock\n"
                            "draw DragDropCustomize/frameUndo\n"
                            "click DragDropCustomize/pbUndo\n"
                            "tab DragDropCustomize/optionsPage\n"
                            "click DragDropCustomize/btnLockPos\n"
                            "click DragDropCustomize/pbUndo\n"
                            "draw DragDropCustomize/btnLockPos\n"
                            "ok DragDropCustomize\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // A title between tildes is a button that cannot be pressed. Here Undo can be pressed although
  // the page has not been confirmed, and there is nothing to redo.
  EXPECT_TRUE(Contains(first.out, "[ Undo ] [ ~Redo~ ]")) << "a lock not handed over yet\n" << first.out;
  EXPECT_TRUE(Contains(first.out, "[ ] Lock toolbar positions")) << first.out;

  // Moving Standard is the test of the toolbar lock: with the lock saved, "dock" would be refused
  // and the script would end with status 1.
  Session second = RunScript(settings, "workbench\ndock Standard bottom\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // The line break right after the title matters, since a locked workbench has "(locked)" at that
  // place.
  EXPECT_TRUE(Contains(second.out, "  Layout  \"Sheet Layout\"\n")) << second.out;
  EXPECT_FALSE(Contains(second.out, "locked")) << second.out;
}

// Two edits of toolbars in the Customize dialog, both undone and the first redone, and a command's title
// typed and undone: the next run has the first edit only.
TEST(HostSession, UndoAndRedoInTheCustomizeDialogDecideWhatTheNextRunFinds) {
  QorTempDir settings;
  // Traced through the history: the new title of View is step 1 and Angle on Standard is step 2.
  // Two undos take back 2 and then 1, and one redo brings back step 1 alone. Then the title of
  // Line is typed over and undone, so the next run finds "Main tools" and neither of the other two
  // edits.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "tab DragDropCustomize/toolbarPage\n"
                            "draw DragDropCustomize/frameUndo\n"
                            "select DragDropCustomize/barList 2\n"
                            "click DragDropCustomize/pb2\n"
                            "clear RenameToolBar/NewName\n"
                            "type RenameToolBar/NewName \"Main tools\"\n"
                            "ok RenameToolBar\n"
                            "select DragDropCustomize/barList Standard\n"
                            "click DragDropCustomize/pbAddCmd\n"
                            "select CommandsList/categoryList Measure\n"
                            "select CommandsList/commandList Angle\n"
                            "ok CommandsList\n"
                            "click DragDropCustomize/pbUndo\n"
                            "click DragDropCustomize/pbUndo\n"
                            "draw DragDropCustomize/frameUndo\n"
                            "click DragDropCustomize/pbRedo\n"
                            "tab DragDropCustomize/commandPage\n"
                            "select DragDropCustomize/catList Sketch\n"
                            "select DragDropCustomize/comList Line\n"
                            "click DragDropCustomize/properties\n"
                            "caret DragDropCustomize/edTitle 0 4\n"
                            "type DragDropCustomize/edTitle \"Straight Line\"\n"
                            "click DragDropCustomize/pbUndo\n"
                            "draw DragDropCustomize/edTitle\n"
                            "ok DragDropCustomize\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // From the first drawing, made before any edit.
  EXPECT_TRUE(Contains(first.out, "[ ~Undo~ ] [ ~Redo~ ]")) << "nothing to undo on opening\n" << first.out;
  EXPECT_TRUE(Contains(first.out, "[Line        ]")) << "the title typed is taken back\n" << first.out;
  // From the second drawing: after both undos there is nothing left to undo, and the two steps
  // wait to be redone.
  EXPECT_TRUE(Contains(first.out, "[ ~Undo~ ] [ Redo ]")) << first.out;

  Session second = RunScript(settings, "toolbars\nheaders Line\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Contains(second.out, "\"Main tools\"  (toolbar View, user's)")) << second.out;
  EXPECT_TRUE(Contains(second.out, "Line             \"Line\"")) << second.out;
  // The entry says "(toolbar Standard)" without "user's": undoing the added command leaves the
  // standard toolbar, not a user's copy that happens to hold the same commands.
  EXPECT_TRUE(Contains(second.out,
                       "top  \"Standard\"  (toolbar Standard)\n"
                       "    [New] [Open...] [Save] [Print...] [Undo] [Redo] [Cut] [Copy] [Paste]\n"))
      << second.out;
}

// A user workbench made and a filter made while the Customize dialog is open are steps of its history: both
// undone, then the workbench redone, the next run has the workbench and no filter.
TEST(HostSession, UndoAndRedoFollowUserWorkbenchesAndFilters) {
  QorTempDir settings;
  // The filter is made in another window while Customize is open, yet its pbUndo takes it back.
  // The steps go in reverse order: the first undo removes the filter, the second the workbench,
  // and the one redo returns the workbench, which was undone last. Names with a blank need their
  // quotes.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "tab \"User Workbenches\"\n"
                            "click DragDropCustomize/newPb\n"
                            "ok NewWorkbench\n"
                            "start CustomFilters\n"
                            "click \"Custom Filters/New\"\n"
                            "type \"Filter Customization/edTitle\" \"Edge points\"\n"
                            "select \"Filter Customization/LeftList\" Edges\n"
                            "click \"Filter Customization/addPb\"\n"
                            "ok \"Filter Customization\"\n"
                            "draw \"Custom Filters\"\n"
                            "close \"Custom Filters\"\n"
                            "click DragDropCustomize/pbUndo\n"
                            "click DragDropCustomize/pbUndo\n"
                            "draw DragDropCustomize/sList\n"
                            "draw DragDropCustomize/frameUndo\n"
                            "click DragDropCustomize/pbRedo\n"
                            "ok DragDropCustomize\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // Drawn before the undos. It proves that the filter was there, without which its absence in the
  // second run would say nothing.
  EXPECT_TRUE(Contains(first.out, "| 1          | Edge points |")) << first.out;
  EXPECT_TRUE(Contains(first.out, "[ ~Undo~ ] [ Redo ]")) << "both steps taken back\n" << first.out;
  // The closing bar ties the search to a row of the drawn list, so the name may still appear in
  // other output.
  EXPECT_FALSE(Contains(first.out, "NewWorkbench001|")) << first.out;

  Session second = RunScript(settings, "workbench\nstart CustomFilters\ndraw \"Custom Filters\"\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // The new workbench gets a name and a title of its own: NewConfig001 before the name of the
  // workbench Sketching, and NewWorkbench001 as its title.
  EXPECT_TRUE(Contains(second.out, "  NewConfig001Sketching  \"NewWorkbench001\"\n")) << second.out;
  EXPECT_FALSE(Contains(second.out, "Edge points")) << second.out;
}

// The session ends with the Customize dialog open: the lock and the accelerator set on its Start Menu page
// are saved all the same, and the locked workbench stays locked in the next run.
TEST(HostSession, StartMenuEditsOfAnOpenDialogSurviveTheSessionAndALockedWorkbenchIsNotStarted) {
  QorTempDir settings;
  // There is no "ok" before "quit", so the edits have to be saved by the end of the session
  // itself. The accelerator goes to Rendering, the line selected on the right, and the lock to
  // Surfaces, the line clicked on the left.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "select DragDropCustomize/RightList Rendering\n"
                            "type DragDropCustomize/ConfigPage/AcceleratorText Ctrl+F9\n"
                            "rclick DragDropCustomize/LeftList Surfaces\n"
                            "click DragDropCustomize/LeftMenu/lockUnlock\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;

  Session second = RunScript(settings,
                             "workshop Modelling\n"
                             "workbench\n"
                             "start Customize\n"
                             "select DragDropCustomize/RightList Rendering\n"
                             "draw DragDropCustomize/ConfigPage/AcceleratorText\n"
                             "workbench Surfaces\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_TRUE(Contains(second.out, "SurfaceModelling  \"Surfaces\"  (locked)\n")) << second.out;
  // Searched without a closing bracket, because the editor is drawn wider than its text.
  EXPECT_TRUE(Contains(second.out, "[Ctrl+F9")) << second.out;
  EXPECT_TRUE(Contains(second.err,
                       "stdin:6: workbench: the workbench SurfaceModelling cannot be started: it was "
                       "locked on the Start Menu page of the Customize dialog"))
      << second.err;
}

// Restoring a toolbar traces the tree for whoever asks; the user's terminal does not get it.
TEST(HostSession, RestoringAToolbarPrintsNoTreeDump) {
  QorTempDir settings;
  // The rename comes first so that there is something to restore. From then on the list shows the
  // toolbar by its new title, Main, which is what the selection uses. Restoring asks through
  // RestoreWarning, and the script confirms it.
  Session session = RunScript(settings,
                              "custo RenameSection Standard Main\n"
                              "start Customize\n"
                              "tab DragDropCustomize/toolbarPage\n"
                              "select DragDropCustomize/barList Main\n"
                              "click DragDropCustomize/pb4\n"
                              "ok RestoreWarning\n"
                              "quit\n");
  ASSERT_EQ(session.status, 0) << session.err;
  // The error stream must be quite empty, and the output is searched for a class name that a dump
  // of the tree would contain.
  EXPECT_EQ(session.err, "");
  EXPECT_FALSE(Contains(session.out, "QorCmdWorkshop")) << session.out;
}

// The sample's macros and the PRM commands its administrator gives are commands of the Commands page; the
// next run knows them from the start, and shows the command dragged from the page onto a toolbar.
TEST(HostSession, TheCommandsPageListsTheSampleMacrosAndPRMCommands) {
  QorTempDir settings;
  // The Commands page is drawn once for the macros and once for a PRM command that is selected.
  // The third part drags Angle from the same list straight onto the toolbar in the main window,
  // which works while the dialog is open.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "tab DragDropCustomize/commandPage\n"
                            "select DragDropCustomize/catList Macros\n"
                            "draw DragDropCustomize/comList\n"
                            "select DragDropCustomize/catList \"PRM Commands\"\n"
                            "select DragDropCustomize/comList \"Check Tolerances\"\n"
                            "draw DragDropCustomize/frameCmd\n"
                            "select DragDropCustomize/catList Measure\n"
                            "select DragDropCustomize/comList Angle\n"
                            "drag DragDropCustomize/comList to QorApplicationDocument/Standard copy\n"
                            "ok DragDropCustomize\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // The first three are titles from the list of macros; the last is the file that the panel shows
  // for the selected PRM command.
  for (const char* line : {"Export Sheets", "Renumber Balloons", "Tidy Layers", "check-tolerances.prm"})
    EXPECT_TRUE(Contains(first.out, line)) << line << "\n" << first.out;

  // The dialog is not opened in this run, so the macros and PRM commands must be known without it.
  Session second =
      RunScript(settings, "headers \"Tidy Layers\"\nheaders \"Check Tolerances\"\ntoolbars\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Contains(second.out, "[Cut] [Copy] [Paste] [Angle]\n")) << "dragged onto Standard\n"
                                                                      << second.out;
  EXPECT_TRUE(Contains(second.out, "\"Tidy Layers\"  Macros")) << second.out;
  EXPECT_TRUE(Contains(second.out, "\"Check Tolerances\"  PRM Commands")) << second.out;
}

// The toolbar "View" and the menu bar's menu "View" share a name: the toolbar's full path still names it.
TEST(HostSession, AToolbarNamedAsAMenuTakesDroppedCommands) {
  QorTempDir settings;
  // Area comes from the dialog's list and Measure from the toolbar Tools, so both kinds of source
  // are dropped on the same path. Without "copy" the second drag would take the button away from
  // Tools.
  Session first =
      RunScript(settings,
                "start Customize\ntab DragDropCustomize/commandPage\n"
                "select DragDropCustomize/catList Measure\nselect DragDropCustomize/comList Area\n"
                "drag DragDropCustomize/comList to QorApplicationDocument/View\n"
                "drag QorApplicationDocument/Tools/MeasureItem to QorApplicationDocument/View copy\n"
                "ok DragDropCustomize\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  Session second = RunScript(settings, "toolbars\nquit\n");
  // The buttons stand in the order of the drops, after those the toolbar had.
  EXPECT_TRUE(Contains(second.out, "[Hide/Show] [Area] [Measure]\n")) << second.out;
  EXPECT_TRUE(Contains(second.out, "[Customize...] [Options...] [Macros...] [Measure]\n")) << "a copy\n"
                                                                                           << second.out;
}

// A toolbar made in the Customize dialog is empty (its placeholder shows no button) and takes a command
// dropped on it while the dialog is still open.
TEST(HostSession, ANewToolbarTakesADroppedCommandAtOnce) {
  QorTempDir settings;
  // The listing between the two tabs catches the toolbar while it is still empty. The drop then
  // uses the name it was given when it was made, which ends in 001 for the first one.
  Session first =
      RunScript(settings,
                "start Customize\ntab DragDropCustomize/toolbarPage\nclick DragDropCustomize/pb1\n"
                "ok NewToolbar\ntoolbars\ntab DragDropCustomize/commandPage\n"
                "select DragDropCustomize/catList Measure\nselect DragDropCustomize/comList Area\n"
                "drag DragDropCustomize/comList to "
                "QorApplicationDocument/CustomizeCreatedDefaultToolbarName001\n"
                "ok DragDropCustomize\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // An empty toolbar is listed with "(no button)" in place of a row of titles.
  EXPECT_TRUE(
      Contains(first.out, "(toolbar CustomizeCreatedDefaultToolbarName001, user's)\n    (no button)\n"))
      << first.out;
  EXPECT_FALSE(Contains(first.out, "[FirstButton001]")) << first.out;
  Session second = RunScript(settings, "toolbars\nquit\n");
  // The row holds Area alone, so the placeholder is not shown beside the first real command.
  EXPECT_TRUE(Contains(second.out, "(toolbar CustomizeCreatedDefaultToolbarName001, user's)\n    [Area]\n"))
      << second.out;
}

// A French user's toolbar boxes are titled in French.
TEST(HostSession, TheToolbarBoxesSpeakTheUsersLanguage) {
  QorTempDir settings;
  // The language comes from the settings here: RunScript leaves the environment at "C", so French
  // titles can come from nowhere else.
  QorWriteFile(settings / "FrameGeneral.json", R"({"format": "QorSettings", "version": 1, "attributes": {
    "UserInterfaceLanguage": {"type": "int", "value": 26226}}})");
  // Standard is changed first, so there is a customisation to restore. The new toolbar is then
  // selected by its French title with the number 001; had it been titled in English, the selection
  // would find no such line and the script would end with status 1.
  Session session =
      RunScript(settings,
                "custo AddCommand Standard MeasureItem\nstart Customize\n"
                "tab DragDropCustomize/toolbarPage\nselect DragDropCustomize/barList Standard\n"
                "click DragDropCustomize/pb2\nclick DragDropCustomize/pb4\n"
                "click DragDropCustomize/pb1\nok NewToolbar\n"
                "select DragDropCustomize/barList \"Barre d'outils001\"\nclick DragDropCustomize/pb3\n");
  ASSERT_EQ(session.status, 0) << session.err;
  for (const char* title : {"window opened: RenameToolBar \"Renommer Standard\"",
                            "box message \"Rétablir la barre d'outils\" (RestoreWarning)",
                            "box message \"Supprimer la barre d'outils\" (WarningDelete)"})
    EXPECT_TRUE(Contains(session.out, title)) << title << "\n" << session.out;
}

// A command the user puts on the menu bar itself leaves the menus drawn as menus, and reads as its title.
TEST(HostSession, TheMenuBarWithACommandOfTheUsersStillShowsItsMenus) {
  QorTempDir settings;
  // The bar is drawn in this run while the dialog is open, and again after the restart, because
  // both ways of building it have to keep the menus.
  Session first =
      RunScript(settings,
                "start Customize\ntab DragDropCustomize/toolbarPage\n"
                "select DragDropCustomize/barList \"Menu Bar\"\nclick DragDropCustomize/pbAddCmd\n"
                "select CommandsList/commandList Area\nok CommandsList\n"
                "draw QorApplicationDocument/MenuBar\nok DragDropCustomize\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  Session second = RunScript(settings, "toolbars\ndraw QorApplicationDocument/MenuBar\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // The same two checks for both runs: a frame around the menu File, as for a menu, and Area as a
  // plain button.
  for (const Session* session : {&first, &second}) {
    EXPECT_TRUE(Contains(session->out, "|+- File ---")) << session->out;
    EXPECT_TRUE(Contains(session->out, "[ Area ]")) << session->out;
  }
  // In the listing the command stands last, after the five menus, and is written by its title.
  EXPECT_TRUE(Contains(second.out, "     File  Edit  View  Tools  Help  Area\n")) << second.out;
}

TEST(HostSession, ScriptStopsAtTheFirstError) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Each line is the second of its script, after "echo before", hence "stdin:2" throughout. The
  // cases cover an unknown command, names that nothing answers to, too few and too many arguments,
  // a quote left open and a number that is none.
  const Case cases[] = {
      {"frobnicate", "stdin:2: unknown command \"frobnicate\""},
      {"workbench Nowhere", "stdin:2: workbench: no workbench \"Nowhere\" in any workshop"},
      {"tree Drafting/Nothing", "stdin:2: tree: no \"Nothing\" in workshop Drafting"},
      {"click NoWindow/pb", "stdin:2: click:"},
      {"start NoSuchCommand", "stdin:2: start: no header \"NoSuchCommand\""},
      {"start", "stdin:2: start: missing arguments (usage: start ID)"},
      {"workshop a b", "stdin:2: workshop: too many arguments"},
      {"echo \"unclosed", "stdin:2: a quote is not closed"},
      {"tree --depth many", "stdin:2: tree: --depth needs a number from 0"},
  };
  for (const Case& c : cases) {
    QorTempDir settings;
    // The echoes on both sides show where the script stopped: "before" must have been printed, and
    // "after" must not.
    Session session = RunScript(settings, std::string("echo before\n") + c.line + "\necho after\nquit\n");
    EXPECT_EQ(session.status, 1) << c.line;
    EXPECT_TRUE(Contains(session.err, c.error)) << c.line << "\n" << session.err;
    EXPECT_TRUE(Contains(session.out, "before")) << c.line;
    EXPECT_FALSE(Contains(session.out, "after")) << c.line;
  }
  QorTempDir folder;
  QorWriteFile(folder / "session.txt", "# a session\necho one\nfrobnicate\n");
  Session session = RunHost({"--settings", folder.str(), "--script", (folder / "session.txt").string()});
  EXPECT_EQ(session.status, 1);
  EXPECT_TRUE(Contains(session.err, "session.txt:3: unknown command \"frobnicate\"")) << session.err;
  // A script that ended with an error leaves no frame configuration in the folder.
  EXPECT_FALSE(std::filesystem::exists(folder / "OrbweaveFrame.json"));
}

TEST(HostSession, PromptReportsErrorsAndGoesOn) {
  QorTempDir settings;
  // Without --script the same input is read as a prompt reads it: the error is written without a
  // line number, the next lines still run and the session ends with 0. The line that begins with #
  // is passed over.
  Session session = RunHost({"--settings", settings.str()}, "frobnicate\n# a comment\necho after\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.err, "error: unknown command \"frobnicate\"")) << session.err;
  EXPECT_TRUE(Contains(session.out, "after")) << session.out;
}

TEST(HostSession, CorruptSettingsFileIsSetAsideAndReported) {
  QorTempDir settings;
  // Valid JSON up to the point where it breaks off in the middle of a key.
  QorWriteFile(settings / "FrameGeneral.json", "{\"format\": \"QorSettings\", \"version\": 1, \"attri");
  Session session = RunScript(settings, "problems\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  // The new name begins with the old one and "corrupt-"; the rest is not known to the test, so the
  // file is looked for by its beginning. The ASSERT that follows guards the use of aside[0].
  std::vector<std::filesystem::path> aside = FilesStartingWith(settings, "FrameGeneral.json.corrupt-");
  ASSERT_EQ(aside.size(), 1u) << session.err;
  // Said on standard error while starting, and again by the problems command.
  EXPECT_TRUE(Contains(session.err, aside[0].filename().string())) << session.err;
  EXPECT_TRUE(Contains(session.out, "FrameGeneral.json")) << session.out;
  EXPECT_TRUE(Contains(session.out, "line 1")) << session.out;
  // The damaged file is kept byte for byte under its new name, so nothing the user had in it is
  // lost.
  EXPECT_EQ(QorReadFile(aside[0]), "{\"format\": \"QorSettings\", \"version\": 1, \"attri");

  // The second start finds no file under the old name and does not look at the one set aside, so
  // it has nothing to report.
  session = RunScript(settings, "problems\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "No problem was reported while starting.")) << session.out;
}

// What an older release finds after a newer one ran: the file is set aside whole, said at start-up and by
// problems, and no save of this run touches it.
TEST(HostSession, AConfigurationOfANewerReleaseIsSetAsideAndReported) {
  QorTempDir settings;
  // Two numbers are involved: the outer "version" is that of the file format, and the attribute
  // "Version", 7 here, is the one the release compares with its own, 1.
  const std::string newer = R"({"version": 1, "attributes": {"Version": {"type": "int", "value": 7}}})";
  QorWriteFile(settings / "OrbweaveFrame.json", newer);
  // The added command gives the session something to save when it quits, which is what could
  // overwrite the file.
  Session session = RunScript(settings, "custo AddCommand Standard MeasureItem\nproblems\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  std::vector<std::filesystem::path> aside = FilesStartingWith(settings, "OrbweaveFrame.json.corrupt-");
  ASSERT_EQ(aside.size(), 1u) << session.err;
  // Still the same text after that save.
  EXPECT_EQ(QorReadFile(aside[0]), newer);
  EXPECT_TRUE(Contains(session.err, "version 7, newer than the version 1 this release can use"))
      << session.err;
  EXPECT_TRUE(Contains(session.out, aside[0].filename().string())) << session.out;
}

TEST(HostSession, QuitSaysWhatCouldNotBeSaved) {
  QorTempDir folder;
  // The settings path leads through an ordinary file, so its folder cannot be made whatever rights
  // the test runs with.
  QorWriteFile(folder / "file", "not a folder");
  Session session = RunHost({"--settings", (folder / "file" / "settings").string(), "--script", "-"},
                            "custo AddCommand Standard MeasureItem\nquit\necho left\n");
  EXPECT_EQ(session.status, 1);
  EXPECT_TRUE(Contains(session.err, "stdin:2: quit: could not save the frame configuration (OrbweaveFrame)"))
      << session.err;
  EXPECT_FALSE(Contains(session.out, "left")) << session.out;
}

// The User Workbenches page is there in the sample, and a workbench made on it is found by the next run.
TEST(HostSession, UserWorkbenchMadeOnItsPageSurvivesARestart) {
  QorTempDir settings;
  // Both windows are confirmed, first the small one that makes the workbench and then the dialog.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "tab \"User Workbenches\"\n"
                            "click DragDropCustomize/newPb\n"
                            "ok NewWorkbench\n"
                            "ok DragDropCustomize\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Contains(first.out, "window opened: NewWorkbench")) << first.out;

  // Here the page is chosen by its name, UserWorkPage, where the first run used its title. The
  // workbench is looked for in the shell's list and on the page.
  Session second = RunScript(settings,
                             "workbench\n"
                             "start Customize\n"
                             "tab UserWorkPage\n"
                             "draw DragDropCustomize/sList\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Contains(second.out, "  NewConfig001Sketching  \"NewWorkbench001\"\n")) << second.out;
  EXPECT_TRUE(Contains(second.out, "|>NewWorkbench001|")) << second.out;
}

TEST(HostSession, PromptsFirstHintNamesTheCustomizeDialog) {
  QorTempDir settings;
  // The "quit" is needed for RunAtTerminal to come back, since it reads until the session has
  // ended.
  std::string shown = RunAtTerminal(settings, "quit\n");
  std::size_t hint = shown.find("To begin: ");
  ASSERT_NE(hint, std::string::npos) << shown;
  EXPECT_NE(shown.find("\"start Customize\" opens the Customize dialog (\"help customize\""),
            std::string::npos)
      << shown;
  // The words must come after the hint's opening, so they are part of it and not of some earlier
  // line.
  EXPECT_LT(hint, shown.find("start Customize")) << shown;
}

TEST(HostSession, HelpWalksThroughTheCustomizeDialog) {
  QorTempDir settings;
  // The echoed dashes divide one output into two: the list of commands before them and the guide
  // to the dialog after them.
  Session session = RunScript(settings, "help\necho ----\nhelp customize\n");
  ASSERT_EQ(session.status, 0) << session.err;
  std::string list = session.out.substr(0, session.out.find("----"));
  std::string guide = session.out.substr(session.out.find("----"));
  EXPECT_TRUE(Contains(list, "help customize")) << list;
  EXPECT_TRUE(Contains(list, "the Customize dialog")) << list;
  for (const char* step : {"start Customize", "draw DragDropCustomize --names", "tab Toolbars", "Start Menu",
                           "User Workbenches", "ok DragDropCustomize"})
    EXPECT_TRUE(Contains(guide, step)) << step << "\n" << guide;
}

// The buttons the guide names on the Toolbars page are on the page to be clicked, none of them hidden.
TEST(HostSession, TheGuidesToolbarButtonsAreThereToClick) {
  QorTempDir settings;
  Session session = RunScript(settings,
                              "help customize\necho ----\nstart Customize\ntab Toolbars\n"
                              "draw DragDropCustomize/toolbarPage --names\n");
  ASSERT_EQ(session.status, 0) << session.err;
  const std::string guide = session.out.substr(0, session.out.find("----"));
  const std::string page = session.out.substr(session.out.find("----"));
  // Cuts the guide's part on the Toolbars page out of the text: from its heading up to the heading
  // of the Action Pad page.
  const std::size_t from = guide.find("  Toolbars ");
  ASSERT_NE(from, std::string::npos) << guide;
  const std::string line = guide.substr(from, guide.find("  Action Pad") - from);
  int named = 0;
  // Collects the names as they stand in the guide: each begins with "pb" and goes on as long as
  // letters and digits follow, so "pb4plus" is taken whole. A button added to the guide is checked
  // without a change here.
  for (std::size_t at = line.find("pb"); at != std::string::npos; at = line.find("pb", at + 2)) {
    std::size_t end = at + 2;
    while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
    const std::string button = line.substr(at, end - at);
    ++named;
    // With --names a button is drawn as its name, a colon and its title in brackets, while a
    // hidden one is only mentioned as "(hidden: name)". Both are checked, so a button has to be
    // there and visible.
    EXPECT_TRUE(Contains(page, button + ": [")) << button << "\n" << page;
    EXPECT_FALSE(Contains(page, "(hidden: " + button + ")")) << button << "\n" << page;
  }
  // Without this, a guide that named no button would pass, as the loop would have nothing to
  // check.
  EXPECT_GE(named, 5) << line;
}

// A tab named alone, by its title in the user's language or its name, in the only open window that has it.
TEST(HostSession, TabAloneIsFoundInTheOnlyWindowThatHasIt) {
  struct Case {
    const char* language;
    const char* tab;
    const char* selected;
  };
  const Case cases[] = {
      {"C", "Toolbars", "| [Toolbars] |"},
      {"C", "toolbarPage", "| [Toolbars] |"},
      {"fr_FR.UTF-8", "\"Barres d'outils\"", "| [Barres d'outils] |"},
  };
  for (const Case& c : cases) {
    QorTempDir settings;
    // Two windows are open, and the tab belongs to Customize alone, so no window has to be given.
    // The selected tab is drawn in brackets, which is how the result is read.
    Session session = RunHost(
        {"--settings", settings.str(), "--script", "-"},
        std::string("start DocumentProperties\nstart Customize\ntab ") + c.tab + "\ndraw DragDropCustomize\n",
        c.language);
    EXPECT_EQ(session.status, 0) << c.tab << "\n" << session.err;
    EXPECT_TRUE(Contains(session.out, c.selected)) << c.tab << "\n" << session.out;
  }
  QorTempDir settings;
  // Now only the other window is open, and the same title is found nowhere.
  Session session = RunScript(settings, "start DocumentProperties\ntab Toolbars\n");
  EXPECT_EQ(session.status, 1);
  EXPECT_TRUE(Contains(session.err, "no open window has a tab \"Toolbars\"")) << session.err;
}

TEST(HostSession, DrawingsShowHiddenWidgetsAndMenuNamesOnlyWithNames) {
  QorTempDir settings;
  Session session = RunScript(settings,
                              "start DocumentProperties\n"
                              "tab Layers\n"
                              "rclick DocumentProperties/shownLayers 0\n"
                              "draw DocumentProperties\n"
                              "echo ----\n"
                              "draw DocumentProperties --names\n"
                              "click DocumentProperties/deleteLayer\n"
                              "start Customize\n"
                              "tab Toolbars\n"
                              "echo ----\n"
                              "draw DragDropCustomize\n"
                              "echo ----\n"
                              "draw DragDropCustomize --names\n");
  ASSERT_EQ(session.status, 0) << session.err;
  std::vector<std::string> drawings;
  // Splits the output at the three echoed dashes into four pieces. Each piece starts 5 characters
  // after the last mark began, four dashes and the line break. The last piece has no mark behind
  // it: it runs to the end of the text, and the loop stops.
  for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 5) {
    end = session.out.find("----\n", start);
    drawings.push_back(session.out.substr(start, end == std::string::npos ? end : end - start));
  }
  ASSERT_EQ(drawings.size(), 4u) << session.out;
  // The same open menu is drawn twice: plainly with its titles, and with --names with the names of
  // the menu and of its item before them.
  EXPECT_TRUE(Contains(drawings[0], "menu: [Delete layer]")) << drawings[0];
  EXPECT_TRUE(Contains(drawings[1], "layerMenu: menu: deleteLayer: [Delete layer]")) << drawings[1];
  // The Toolbars page's Show button is hidden until a hidden toolbar is selected.
  EXPECT_FALSE(Contains(drawings[2], "(hidden: ")) << drawings[2];
  EXPECT_TRUE(Contains(drawings[3], "(hidden: pb5)")) << drawings[3];
  EXPECT_TRUE(Contains(drawings[2], "{icon I_HelpOnPanel} ")) << drawings[2];
}

// The menu bar shows its menus side by side, their items one below the other, not one line of every item.
TEST(HostSession, MenuBarIsDrawnMenuByMenu) {
  QorTempDir settings;
  Session session = RunScript(settings, "draw QorApplicationDocument/MenuBar\n");
  ASSERT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "|+- File ---")) << session.out;
  EXPECT_TRUE(Contains(session.out, "+- Help ---")) << session.out;
  EXPECT_TRUE(Contains(session.out, "||[ New ]")) << session.out;
  EXPECT_TRUE(Contains(session.out, "||[ Open... ]")) << session.out;
  // Measures each line of the output. Menus drawn side by side stay below 160 bytes, while a
  // single row of all their items would not.
  for (std::size_t start = 0, end; (end = session.out.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LT(end - start, 160u) << session.out.substr(start, end - start);
}

TEST(HostSession, AddCommandWithoutHeaderIsWarnedOf) {
  QorTempDir settings;
  Session session =
      RunScript(settings, "custo AddCommand Standard NoSuchHeader\ncusto AddCommand Standard MeasureItem\n");
  ASSERT_EQ(session.status, 0) << session.err;
  // A command without a header is a warning and not a refusal: the answer is still 0 and the
  // button is added.
  EXPECT_TRUE(Contains(session.out,
                       "warning: no command header \"NoSuchHeader\": its button starts nothing (\"headers\" "
                       "lists the commands)\nAddCommand answered 0: done\nAddCommand answered 0: done\n"))
      << session.out;
  // The first and the last place of the word are the same, so there is one warning, and the
  // command that does have a header causes none.
  EXPECT_EQ(session.out.find("warning"), session.out.rfind("warning")) << session.out;
}

// A box that stays on the screen until its OK is told of when it opens and when it goes.
TEST(HostSession, MessageBoxOfItsOwnIsAnnouncedWhenItCloses) {
  QorTempDir settings;
  // View is given the title Standard, which another toolbar holds, so confirming it opens the box
  // RenameError. The echo runs while that box is still open.
  Session session = RunScript(settings,
                              "start Customize\n"
                              "tab Toolbars\n"
                              "select DragDropCustomize/barList View\n"
                              "click DragDropCustomize/pb2\n"
                              "clear RenameToolBar/NewName\n"
                              "type RenameToolBar/NewName Standard\n"
                              "ok RenameToolBar\n"
                              "echo answered\n"
                              "ok RenameError\n");
  ASSERT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "(RenameError):\n  The name \"Standard\" is already used"))
      << session.out;
  // The closing is told after the echo, so it comes from the OK on the box and not from the moment
  // it opened.
  EXPECT_TRUE(Contains(session.out, "answered\nbox closed: RenameError\n")) << session.out;
}

// The Toolbars and User Workbenches pages and the frame's window buttons speak French to a French user.
TEST(HostSession, ToolbarsPageAndWindowButtonsInFrench) {
  QorTempDir settings;
  // Three windows or pages are drawn: the Toolbars page with the frame's buttons, the small Rename
  // window for its Cancel button, and the User Workbenches page, chosen by its French title.
  Session session = RunHost({"--settings", settings.str(), "--script", "-"},
                            "start Customize\n"
                            "tab toolbarPage\n"
                            "draw DragDropCustomize\n"
                            "select DragDropCustomize/barList View\n"
                            "click DragDropCustomize/pb2\n"
                            "draw RenameToolBar\n"
                            "tab \"Ateliers utilisateur\"\n"
                            "draw DragDropCustomize/UserWorkPage\n",
                            "fr_FR.UTF-8");
  ASSERT_EQ(session.status, 0) << session.err;
  for (const char* text :
       {"+- Barres d'outils ---", "+- Barre d'outils ---", "+- Aide ---", "Faites glisser des commandes",
        "[ Annuler ]", "+- Ateliers utilisateur ---", "+- Atelier ---", "Un atelier utilisateur est créé"})
    EXPECT_TRUE(Contains(session.out, text)) << text << "\n" << session.out;
  // Finding the French texts is not enough, as an English one could stand beside them; these must
  // be gone.
  for (const char* text : {"+- Toolbars ---", "+- Help ---", "Drag commands", "[ Cancel ]",
                           "+- User workbenches ---", "A user workbench"})
    EXPECT_FALSE(Contains(session.out, text)) << text << "\n" << session.out;
}

// Opens the Customize dialog on a command of the Sketch category and shows its properties panel.
std::string OpenProperties(const std::string& title) {
  // The title is the one the command has now, as the list shows titles and not names: after a
  // rename the caller passes "Straight Line". It is put in quotes for its blank. The text ends
  // with a line break, so the caller can add further lines to it.
  return "start Customize\ntab DragDropCustomize/commandPage\nselect DragDropCustomize/catList Sketch\n"
         "select DragDropCustomize/comList \"" +
         title + "\"\nclick DragDropCustomize/properties\n";
}

TEST(HostSession, TheTitleAliasIconAndAcceleratorOfACommandAndTheirResetSurviveARestart) {
  // Three runs share this folder: the first changes the command, the second checks the changes and
  // resets them, and the third checks that the command is again as the definition has it.
  QorTempDir settings;
  // The accelerator's modifiers come from the editor's buttons; the key typed after them is checked.
  Session edit = RunScript(settings, OpenProperties("Line") +
                                         "caret DragDropCustomize/edTitle 0 4\n"
                                         "type DragDropCustomize/edTitle \"Straight Line\"\n"
                                         "caret DragDropCustomize/AliasText 0 2\n"
                                         "type DragDropCustomize/AliasText sl\n"
                                         "clear DragDropCustomize/HeaderResources/AcceleratorText\n"
                                         "click DragDropCustomize/HeaderResources/Alt\n"
                                         "click DragDropCustomize/HeaderResources/Shift\n"
                                         "type DragDropCustomize/HeaderResources/AcceleratorText +L\n"
                                         "click DragDropCustomize/edIconNormal\n"
                                         "click IconBrowser/iconButton00\n"
                                         "close IconBrowser\n"
                                         "ok DragDropCustomize\nquit\n");
  // "caret 0 4" marks the four letters of Line and "caret 0 2" the two of its alias, so the typed
  // text replaces them. The accelerator editor is emptied instead, before its buttons are used.
  ASSERT_EQ(edit.status, 0) << edit.err << edit.out;
  EXPECT_FALSE(Contains(edit.out, "box warning")) << edit.out;

  Session again = RunScript(settings, "headers Line\n" + OpenProperties("Straight Line") +
                                          "draw DragDropCustomize/HeaderResources\n"
                                          "click DragDropCustomize/ResetButtons\nok ResetDialog\n"
                                          "ok DragDropCustomize\nquit\n");
  ASSERT_EQ(again.status, 0) << again.err << again.out;
  // "headers Line" still finds the command, whose title is now another. Alt and Shift come from
  // the two buttons and "+L" was typed after them, which together give Alt+Shift+L.
  EXPECT_TRUE(Contains(again.out, "\"Straight Line\"     Sketch        Alt+Shift+L")) << again.out;
  // Title, alias, icon and accelerator as the editors show them. Some are searched without the
  // closing bracket, as their fields are filled up with blanks.
  for (const char* shown : {"[Straight Line]", "[sl ", "{icon I_Angle}", "[Alt+Shift+L"})
    EXPECT_TRUE(Contains(again.out, shown)) << shown << "\n" << again.out;

  Session reset = RunScript(
      settings, "headers Line\n" + OpenProperties("Line") + "draw DragDropCustomize/HeaderResources\nquit\n");
  ASSERT_EQ(reset.status, 0) << reset.err << reset.out;
  EXPECT_TRUE(Contains(reset.out, "\"Line\"              Sketch        L ")) << reset.out;
  // The values from before the first run: alias ln, the icon of Line and the plain key L.
  for (const char* shown : {"[Line ", "[ln ", "{icon I_Line}", "[L "})
    EXPECT_TRUE(Contains(reset.out, shown)) << shown << "\n" << reset.out;
}

// The language chosen on the Options page is the language of every dialog from the next run on.
TEST(HostSession, TheLanguageChosenInTheOptionsHoldsFromTheNextRun) {
  QorTempDir settings;
  const std::string openOptions = "start Customize\ntab DragDropCustomize/optionsPage\n";
  // The choice does not touch the running session: the dialog still opens in English, and a
  // message asks for a restart.
  Session toFrench = RunScript(settings, openOptions +
                                             "select DragDropCustomize/comboLang Français\n"
                                             "ok DragDropCustomize\nquit\n");
  EXPECT_EQ(toFrench.status, 0) << toFrench.err;
  EXPECT_TRUE(Contains(toFrench.out, "window opened: DragDropCustomize \"Customize\"")) << toFrench.out;
  EXPECT_TRUE(Contains(toFrench.out, "Restart Orbweave Studio 2.4 to take")) << toFrench.out;

  // RunScript starts this run with the language "C" as well, so French comes from the saved
  // choice. English is selected before the second dialog is opened, and that dialog is French all
  // the same, since a choice holds from the next run.
  Session inFrench = RunScript(settings, "info\n" + openOptions + "draw DragDropCustomize\n" +
                                             "select DragDropCustomize/comboLang English\n" +
                                             "start DocumentProperties\nok DragDropCustomize\nquit\n");
  EXPECT_EQ(inFrench.status, 0) << inFrench.err;
  EXPECT_TRUE(Contains(inFrench.out, "Language:    fr")) << inFrench.out;
  EXPECT_TRUE(Contains(inFrench.out, "window opened: DragDropCustomize \"Personnaliser\"")) << inFrench.out;
  EXPECT_TRUE(Contains(inFrench.out, "Langue de l'interface : [Français")) << inFrench.out;
  EXPECT_TRUE(Contains(inFrench.out, "Redémarrez Orbweave Studio 2.4")) << inFrench.out;
  EXPECT_TRUE(Contains(inFrench.out, "window opened: DocumentProperties \"Propriétés du document\""))
      << "the application's own dialogs too";

  // The third run shows that the way back is saved like the way there.
  Session backInEnglish = RunScript(settings, "info\n" + openOptions + "quit\n");
  EXPECT_EQ(backInEnglish.status, 0) << backInEnglish.err;
  EXPECT_TRUE(Contains(backInEnglish.out, "Language:    en")) << backInEnglish.out;
  EXPECT_TRUE(Contains(backInEnglish.out, "window opened: DragDropCustomize \"Customize\""))
      << backInEnglish.out;
}

// The options change how the toolbars are drawn; the lock keeps them in place, from the next run on too. The
// icon size is read as the frame starts (the sample's interface class may hide its option).
TEST(HostSession, TheToolbarOptionsShowInTheDrawing) {
  QorTempDir settings;
  QorWriteFile(settings / "FrameGeneral.json", R"({"format": "QorSettings", "version": 1, "attributes": {
    "IconSize": {"type": "QorString", "value": "small"}}})");
  Session changed = RunScript(settings,
                              "draw QorApplicationDocument/Standard\n"
                              "start Customize\ntab DragDropCustomize/optionsPage\n"
                              "check DragDropCustomize/shelpChoice off\n"
                              "check DragDropCustomize/btnLockPos on\n"
                              "draw QorApplicationDocument/Standard\nok DragDropCustomize\nquit\n");
  EXPECT_EQ(changed.status, 0) << changed.err;
  EXPECT_TRUE(Contains(changed.out, "+- Standard (small icons) -")) << changed.out;
  // The options show in the toolbar's heading before the dialog is confirmed: switching off the
  // tooltips and locking the positions each add a word to it.
  EXPECT_TRUE(Contains(changed.out, "+- Standard (small icons, no tooltips, locked) -")) << changed.out;
  // A double click on a toolbar in the list would undock it. With the lock carried over from the
  // first run it stays at the top.
  Session next = RunScript(settings,
                           "draw QorApplicationDocument/Standard\n"
                           "start Customize\ntab DragDropCustomize/toolbarPage\n"
                           "dclick DragDropCustomize/barList Standard\n"
                           "toolbars\nquit\n");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_TRUE(Contains(next.out, "+- Standard (small icons, no tooltips, locked) -")) << next.out;
  EXPECT_TRUE(Contains(next.out, "top  \"Standard\"")) << "a locked toolbar is not undocked";
}

// The sample's action pad edited on the Action Pad page, found as it was left in the next run.
TEST(HostSession, TheActionPadIsEditedInTheCustomizeDialogAndKept) {
  QorTempDir settings;
  // Three edits on one list: ap1 adds Arc with Undo selected, ap3 removes the selected Redo, and
  // Measure is dragged to a point near the top of the same list, given by its coordinates.
  Session edit =
      RunScript(settings,
                "start Customize\ntab DragDropCustomize/actionPadPage\n"
                "select DragDropCustomize/ActionPadList Undo\nclick DragDropCustomize/ap1\n"
                "select CommandsList/commandList Arc\nok CommandsList\n"
                "select DragDropCustomize/ActionPadList Redo\nclick DragDropCustomize/ap3\n"
                "drag DragDropCustomize/ActionPadList Measure to DragDropCustomize/ActionPadList at 5 10\n"
                "ok DragDropCustomize\nquit\n");
  EXPECT_EQ(edit.status, 0) << edit.err;
  Session next = RunScript(settings, "toolbars\nquit\n");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_TRUE(Contains(next.out, "\"Action Pad\"  (action pad ActionPad")) << next.out;
  // Read against the edits: Measure moved to the front, Arc stands before Undo, which was selected
  // when it was added, and Redo is gone.
  EXPECT_TRUE(Contains(next.out, "[Measure] [Save] [Arc] [Undo]\n")) << next.out;
}

// The buttons line that follows the toolbars listing's line of a toolbar title.
std::string ButtonsOf(const std::string& toolbars, const std::string& title) {
  // The quotes and the parenthesis belong to the search, so a longer title that contains this one
  // is not taken for it. The row of buttons is the line after the one found.
  std::size_t at = toolbars.find("\"" + title + "\"  (");
  // No row of buttons reads like this, so a comparison with it fails and names the toolbar.
  if (at == std::string::npos) return "(no toolbar " + title + ")";
  std::size_t begin = toolbars.find('\n', at) + 1;
  return toolbars.substr(begin, toolbars.find('\n', begin) - begin);
}

TEST(HostSession, AddsCommandsToAToolbarThroughThePickerAndRemovesOne) {
  QorTempDir settings;
  // Two commands are picked at once, Angle and Area, and then Angle is removed through the
  // toolbar's own list, so both ways of editing have to work on the same toolbar before it is
  // saved.
  Session first = RunScript(settings,
                            "start Customize\n"
                            "tab DragDropCustomize/toolbarPage\n"
                            "select DragDropCustomize/barList Standard\n"
                            "click DragDropCustomize/pbAddCmd\n"
                            "select CommandsList/categoryList Measure\n"
                            "select CommandsList/commandList Angle Area\n"
                            "ok CommandsList\n"
                            "click DragDropCustomize/pbRemCmd\n"
                            "select Toolbar_list_of_commands/ToolbarListOfCommands Angle\n"
                            "ok Toolbar_list_of_commands\n"
                            "ok DragDropCustomize\n"
                            "toolbars\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err << first.out;
  EXPECT_TRUE(Contains(first.out, "window opened: CommandsList \"Add Commands\"")) << first.out;
  EXPECT_TRUE(Contains(first.out, "window closed: CommandsList")) << first.out;
  // The row is compared whole, its indentation included: Area is added at the end, Angle is gone
  // and the nine standard buttons are untouched. The same text holds before and after the restart.
  const std::string expected =
      "    [New] [Open...] [Save] [Print...] [Undo] [Redo] [Cut] [Copy] [Paste] [Area]";
  EXPECT_EQ(ButtonsOf(first.out, "Standard"), expected) << first.out;

  Session second = RunScript(settings, "toolbars\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(ButtonsOf(second.out, "Standard"), expected) << second.out;
}

// At the prompt a failed save keeps the session, so that the user hears what would be lost; a second quit
// leaves without it, and the session ends with status 1.
TEST(HostSession, ASecondQuitLeavesWhatCouldNotBeSaved) {
  QorTempDir folder;
  QorWriteFile(folder / "file", "not a folder");
  // Run without --script, since at the prompt the first failed "quit" does not end the session, as
  // it does in a script. The echo between the two shows that the session went on; the second
  // "quit" ends it, so the last echo is not read.
  Session session = RunHost({"--settings", (folder / "file" / "settings").string()},
                            "quit\necho still here\nquit\necho left\n");
  EXPECT_EQ(session.status, 1);
  EXPECT_TRUE(Contains(session.err, "quit: could not save the frame configuration (OrbweaveFrame)"))
      << session.err;
  EXPECT_TRUE(Contains(session.err, "quit again to leave without saving it")) << session.err;
  EXPECT_TRUE(Contains(session.err, "leaving without it")) << session.err;
  EXPECT_TRUE(Contains(session.out, "still here")) << session.out;
  EXPECT_FALSE(Contains(session.out, "left")) << session.out;
}

// An administrator's lock on the saved customisation: edits are refused with the reason, the session ends
// well, and the user's file keeps what it had.
TEST(HostSession, ALockedCustomisationIsRefusedWithTheReason) {
  // The lock is in a folder of its own, given with --admin, and the user's folder starts empty.
  // The entry locks the attribute without giving it a value.
  QorTempDir settings, admin;
  QorWriteFile(admin / "OrbweaveFrame.json",
               R"({"version": 1, "attributes": {"FrameConfiguration": {"locked": true}}})");
  Session session = RunHost({"--settings", settings.str(), "--admin", admin.str(), "--script", "-"},
                            "custo AddCommand Standard MeasureItem\nquit\n");
  // A refused edit is answered with 1 and its reason, but it is not an error of the script, so the
  // session still ends with 0.
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out,
                       "AddCommand answered 1: refused or failed (the administrator locked "
                       "\"FrameConfiguration\" of the settings repository \"OrbweaveFrame\""))
      << session.out;

  // This run has no --admin, so no lock is in effect; a customised Standard would be listed if the
  // refused edit had reached the user's file.
  session = RunScript(settings, "toolbars\nquit\n");
  EXPECT_FALSE(Contains(session.out, "(toolbar Standard, user's)")) << session.out;
}

// A command whose dialog is open brings it forward: one Customize dialog, which the shell can name.
TEST(HostSession, ASecondStartBringsTheOpenDialogForward) {
  QorTempDir settings;
  // The second start must find the window of the first. "windows" then lists what is open, and
  // closing it once must be enough.
  Session session = RunScript(settings,
                              "start Customize\n"
                              "start Customize\n"
                              "windows\n"
                              "close DragDropCustomize\n"
                              "quit\n");
  ASSERT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "window opened: DragDropCustomize")) << session.out;
  EXPECT_TRUE(Contains(session.out, "window brought forward: DragDropCustomize\n")) << session.out;
  // The line break before the name ties the search to the start of a line in that list, since the
  // name also occurs in the messages above it.
  EXPECT_TRUE(Contains(session.out, "\nDragDropCustomize  \"")) << session.out;
  EXPECT_FALSE(Contains(session.out, "DragDropCustomize#2")) << session.out;
  EXPECT_TRUE(Contains(session.out, "window closed: DragDropCustomize")) << session.out;
}

// Restore all pressed again while its box is open: one box, brought forward, and the shell says so.
TEST(HostSession, ASecondRestoreAllBringsItsBoxForward) {
  QorTempDir settings;
  // The button is pressed a second time while its box waits for an answer. Cancelling at the end
  // closes the box without restoring anything.
  Session session = RunScript(settings,
                              "start Customize\n"
                              "tab Toolbars\n"
                              "click DragDropCustomize/pb4plus\n"
                              "click DragDropCustomize/pb4plus\n"
                              "windows\n"
                              "cancel RestoreAll\n"
                              "quit\n");
  ASSERT_EQ(session.status, 0) << session.err << session.out;
  EXPECT_TRUE(Contains(session.out, "box brought forward: RestoreAll\n")) << session.out;
  EXPECT_FALSE(Contains(session.out, "RestoreAll#2")) << session.out;
  EXPECT_TRUE(Contains(session.out, "box closed: RestoreAll")) << session.out;
}

// Two sessions on one settings folder, each saving its own edit while the other runs: both edits are there
// after a restart, whichever saves first, and a session that saves twice keeps the other's edit too.
TEST(HostSession, TwoSessionsOnOneFolderKeepBothEdits) {
  // The two edits are on different sections, so neither has a reason to displace the other.
  const std::string measure = "custo AddCommand Standard MeasureItem\n";
  const std::string rename = "custo RenameSection SketchProfiles \"My Profiles\"\n";
  struct Step {
    int session;
    std::string lines;
  };
  // One sequence of saves, and whether the command Measure is expected on the toolbar afterwards.
  // The renamed section is expected in each of them.
  struct Order {
    std::vector<Step> steps;
    bool measured;
  };
  // The first two differ in who saves first. In the third, session 0 saves again after session 1
  // and must not write back what it knew before the other's save. In the fourth, it takes its own
  // edit away, which must remove Measure and still leave the other's title.
  const std::vector<Order> orders = {
      {{{0, measure + "save\n"}, {1, rename + "save\n"}}, true},
      {{{1, rename + "save\n"}, {0, measure + "save\n"}}, true},
      {{{0, measure + "save\n"}, {1, rename + "save\n"}, {0, "save\n"}}, true},
      // The first session takes its only customisation away while the second one adds its own.
      {{{0, measure + "save\n"}, {1, rename + "save\n"}, {0, "custo RestoreSection Standard\nsave\n"}},
       false},
  };
  for (std::size_t order = 0; order < orders.size(); ++order) {
    SCOPED_TRACE(order);
    QorTempDir settings;
    LiveHost first(settings), second(settings);
    LiveHost* sessions[] = {&first, &second};
    // Waits until both sessions are up before either one saves. A session that started later would
    // simply read the other's edit from the folder, and the test would prove nothing.
    for (LiveHost* session : sessions) session->Run("");
    for (const Step& step : orders[order].steps) sessions[step.session]->Run(step.lines);
    // Both must end well and without the message about another session, which is for edits of the
    // same toolbar.
    for (LiveHost* session : sessions) {
      EXPECT_EQ(session->Finish(), 0) << session->Errors();
      EXPECT_FALSE(Contains(session->Errors(), "Another session")) << session->Errors();
    }
    // A third process reads the folder, so the result is what was written and not what one of the
    // two sessions remembered.
    Session after = RunScript(settings, "toolbars\nquit\n");
    EXPECT_EQ(Contains(after.out, "[Paste] [Measure]"), orders[order].measured) << after.out;
    EXPECT_TRUE(Contains(after.out, "\"My Profiles\"  (action-bar section SketchProfiles")) << after.out;
  }
}

// Both sessions changed the same toolbar: the later save wins, and its user is told.
TEST(HostSession, TwoSessionsChangingOneToolbarKeepTheLaterAndSaySo) {
  QorTempDir settings;
  LiveHost first(settings), second(settings);
  first.Run("");
  second.Run("");
  // The second session saves first and the first one last; the titles Earlier and Later follow the
  // order of the saves, not that of the starts.
  second.Run("custo RenameSection SketchProfiles Earlier\nsave\n");
  first.Run("custo RenameSection SketchProfiles Later\nsave\n");
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(second.Finish(), 0);
  // The message is looked for in the session that saved last, as that is the one that replaced the
  // other's change.
  EXPECT_TRUE(Contains(first.Errors(), "Another session saved changes of the same toolbars and menus"))
      << first.Errors();
  Session after = RunScript(settings, "toolbars\nquit\n");
  EXPECT_TRUE(Contains(after.out, "\"Later\"  (action-bar section SketchProfiles")) << after.out;
}

TEST(HostSession, MovedAndUndockedToolbarsComeBackWhereTheyWere) {
  QorTempDir settings;
  // One toolbar is taken off the window's edge and another is moved to a different side, so both
  // kinds of place have to be saved.
  Session first = RunScript(settings, "dock Standard undocked\ndock View left\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  Session second = RunScript(settings, "toolbars\nquit\n");
  EXPECT_TRUE(Contains(second.out, "undocked  \"Standard\"")) << second.out;
  EXPECT_TRUE(Contains(second.out, "left  \"View\"")) << second.out;
  // An unknown position is an error of the script, with the word that was not understood.
  Session wrong = RunScript(settings, "dock Standard sideways\n");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_TRUE(Contains(wrong.err, "\"sideways\" is no position")) << wrong.err;
}

TEST(HostSession, ALockedToolbarIsNotMovedAndTheUserIsTold) {
  QorTempDir settings;
  // The lock is there before the frame starts, as if an earlier run had set it; its value is the
  // text "TRUE", not a JSON true.
  QorWriteFile(settings / "FrameGeneral.json", R"({"format": "QorSettings", "version": 1, "attributes": {
    "ToolBarsAreLocked": {"type": "QorString", "value": "TRUE"}}})");
  Session refused = RunScript(settings, "dock Standard left\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, "the toolbars are locked: \"Standard\" stays where it is"))
      << refused.err;
  // Docking a toolbar on the side where it already is moves nothing, so the lock does not refuse
  // it.
  Session same = RunScript(settings, "dock Standard top\ntoolbars\nquit\n");
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_TRUE(Contains(same.out, "top  \"Standard\"")) << same.out;
}

// A custom filter put on a toolbar is on it in the next run: the filters' headers are made before the saved
// toolbars are read.
TEST(HostSession, ACustomFilterOnAToolbarIsThereInTheNextRun) {
  QorTempDir settings;
  // The new filter becomes a command named by its title, which is what AddCommand is given here,
  // in quotes for its blank.
  Session create = RunScript(settings,
                             "start CustomFilters\nclick \"Custom Filters/New\"\n"
                             "type \"Filter Customization/edTitle\" \"Edge points\"\n"
                             "select \"Filter Customization/LeftList\" Edges\n"
                             "click \"Filter Customization/addPb\"\nok \"Filter Customization\"\n"
                             "close \"Custom Filters\"\n"
                             "custo AddCommand SketchOperations \"Edge points\"\nquit\n");
  ASSERT_EQ(create.status, 0) << create.err << create.out;
  ASSERT_TRUE(Contains(create.out, "AddCommand answered 0")) << create.out;
  Session next = RunScript(settings, "toolbars\nproblems\nquit\n");
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_TRUE(Contains(next.out, "[Intersect] [Edge points]")) << next.out;
  // A saved toolbar read before the filters existed would find no command "Edge points", and that
  // would be reported here.
  EXPECT_TRUE(Contains(next.out, "No problem was reported while starting.")) << next.out << next.err;
}

// Custom selection filters: made in the Custom Filters dialog, applied there and by their accelerators, found
// again in the next session, edited and deleted.
TEST(HostSession, CustomFiltersAreMadeAppliedAndKeptWithTheirAccelerators) {
  QorTempDir settings;
  // A piece of script with two places to fill: the title first, the command second. It stops
  // before the OK, so that a test can go on editing the filter.
  const std::string newFilter =
      "click \"Custom Filters/New\"\n"
      "type \"Filter Customization/edTitle\" \"%s\"\n"
      "select \"Filter Customization/LeftList\" %s\nclick \"Filter Customization/addPb\"\n";
  // Works on a copy of the piece, so it can be used again. The first search fills the title's
  // place, and the second then finds the one that is left.
  auto make = [&newFilter](const char* title, const char* command) {
    std::string text = newFilter;
    text.replace(text.find("%s"), 2, title);
    text.replace(text.find("%s"), 2, command);
    return text;
  };
  Session create = RunScript(
      settings,
      "start CustomFilters\n" + make("Edge points", "Edges") +
          "select \"Filter Customization/LeftList\" Vertices\nclick \"Filter Customization/addPb\"\n"
          "type \"Filter Customization/AcceleratorText\" PageUp\n"
          "ok \"Filter Customization\"\n" +
          make("Faces only", "Faces") +
          // Held by the first filter: the editor goes back to "PageU", and OK says why it refuses.
          "type \"Filter Customization/AcceleratorText\" PageUp\n"
          "ok NotifyMode\n"
          "ok \"Filter Customization\"\n"
          "clear \"Filter Customization/AcceleratorText\"\n"
          "type \"Filter Customization/AcceleratorText\" PageDown\n"
          "ok \"Filter Customization\"\n"
          "draw \"Custom Filters\"\n"
          "select \"Custom Filters/CustomFilters\" \"Edge points\"\n"
          "click \"Custom Filters/Apply\"\n"
          "echo pressed\nkey PageDown\nquit\n");
  ASSERT_EQ(create.status, 0) << create.err << create.out;
  // The refusal names the filter that already holds PageUp. The second filter is confirmed only
  // after it was given PageDown.
  EXPECT_TRUE(Contains(create.out, "you typed is already used by \"Edge points\"")) << create.out;
  EXPECT_TRUE(Contains(create.out, "| 1          | Edge points | PageUp     |")) << create.out;
  EXPECT_TRUE(Contains(create.out, "| 2          | Faces only  | PageDown   |")) << create.out;
  // Applying runs the commands of the filter in the order in which they were added, Edges and then
  // Vertices, after Select, and then closes the window.
  EXPECT_TRUE(Contains(create.out,
                       "ran the sample command \"Select\"\nran the sample command \"Edges\"\n"
                       "ran the sample command \"Vertices\"\nwindow closed: Custom Filters"))
      << create.out;
  // The echo divides this from what Apply printed before it. The key names the filter it starts,
  // and Reset Selection Filter runs before the filter's own command.
  EXPECT_TRUE(Contains(create.out,
                       "pressed\nPageDown starts Faces only\nran the sample command \"Reset "
                       "Selection Filter\"\nran the sample command \"Faces\"\n"))
      << create.out;

  // The key comes first, before any dialog is opened, so the filters and their accelerators must
  // have been read at the start. Then one filter gets a new title and the other is deleted.
  Session again = RunScript(settings,
                            "key PageUp\nstart CustomFilters\n"
                            "select \"Custom Filters/CustomFilters\" \"Faces only\"\n"
                            "click \"Custom Filters/Edit\"\n"
                            "clear \"Filter Customization/edTitle\"\n"
                            "type \"Filter Customization/edTitle\" Faces\n"
                            "ok \"Filter Customization\"\n"
                            "select \"Custom Filters/CustomFilters\" \"Edge points\"\n"
                            "click \"Custom Filters/Delete\"\n"
                            "draw \"Custom Filters\"\nquit\n");
  ASSERT_EQ(again.status, 0) << again.err << again.out;
  EXPECT_TRUE(Contains(again.out,
                       "PageUp starts Edge points\nran the sample command \"Reset Selection "
                       "Filter\"\nran the sample command \"Edges\"\nran the sample command "
                       "\"Vertices\"\n"))
      << again.out;
  // Faces has moved up to number 1 after the deletion and has kept its accelerator under the new
  // title.
  EXPECT_TRUE(Contains(again.out, "| 1          | Faces      | PageDown   |")) << again.out;
  EXPECT_FALSE(Contains(again.out, "Edge points   ")) << again.out;

  // The change and the deletion are looked for once more in a new run: PageDown starts the filter
  // under its new title, and the deleted one is named nowhere.
  Session last = RunScript(settings, "headers Page\nkey PageDown\nquit\n");
  ASSERT_EQ(last.status, 0) << last.err << last.out;
  EXPECT_TRUE(Contains(last.out, "PageDown starts Faces\n")) << last.out;
  EXPECT_FALSE(Contains(last.out, "Edge points")) << last.out;
}

TEST(HostOptions, RefusesWhatItCannotUse) {
  QorTempDir folder;
  // The key "colour" is one the definition does not know; the message must give its place,
  // sections[0].colour.
  QorWriteFile(folder / "bad.json", "{\"sections\": [{\"name\": \"Standard\", \"colour\": 1}]}");
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  // These end with status 2, which sets options that cannot be used apart from the 1 of a script
  // that failed. Both ways of writing a value, after a blank and after "=", are covered.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--settings"}, "--settings needs a value"},
      {{"--definition", (folder / "bad.json").string()}, "sections[0].colour"},
      {{"--definition", (folder / "missing.json").string()}, "missing.json: cannot be read"},
      {{"--settings", folder.str(), "--script", (folder / "missing.txt").string()},
       "missing.txt cannot be read"},
      // Modules are named, never given by path.
      {{"--module", "../QorTestPlugin"}, "--module \"../QorTestPlugin\" is refused"},
      {{"--module=/tmp/libEvil.so"}, "--module \"/tmp/libEvil.so\" is refused"},
      {{"--module", ""}, "--module needs a value that is not empty"},
  };
  for (const Case& c : cases) {
    Session session = RunHost(c.arguments);
    EXPECT_EQ(session.status, 2) << c.error;
    EXPECT_TRUE(Contains(session.err, c.error)) << session.err;
  }
  // The help is no error: it goes to the output and ends with 0.
  Session help = RunHost({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "--generate-definition FILE")) << help.out;
}

// Extra modules load by name from the module folder; one that is not there is reported, and the session
// goes on.
TEST(HostOptions, LoadsTheModulesNamed) {
  QorTempDir settings;
  // One module is there and one is not. The second is reported on the error stream, but the
  // session still runs its script and ends with 0.
  Session session = RunHost({"--settings", settings.str(), "--module", "QorTestPlugin", "--module",
                             "QorNoSuchModule", "--script", "-"},
                            "info\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "Module:      QorTestPlugin loaded\n")) << session.out;
  EXPECT_TRUE(Contains(session.out, "Module:      QorNoSuchModule not loaded\n")) << session.out;
  EXPECT_TRUE(Contains(session.err, "Cannot load the module \"QorNoSuchModule\"")) << session.err;
}

// A module's command that the user put on a toolbar is there in the next run: the modules load before what
// the user saved is applied, so the saved toolbar finds the module's header.
TEST(HostOptions, AModulesCommandOnAToolbarSurvivesARestart) {
  QorTempDir settings;
  // Both runs need the same options: the command belongs to the module, so the second run has to
  // load it as well to show the button.
  const std::vector<std::string> options{"--settings",    settings.str(), "--module",
                                         "QorTestPlugin", "--script",     "-"};
  Session first = RunHost(options, "custo AddCommand SketchOperations QorTestPluginCommand\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  Session second = RunHost(options, "toolbars\nproblems\nquit\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(Contains(second.out, "[Plug-in Command]")) << second.out;
  // The button shows the title, so the command's name should appear nowhere. It would appear if
  // the saved toolbar did not find the command and that were reported.
  EXPECT_FALSE(Contains(second.out + second.err, "QorTestPluginCommand")) << second.out << second.err;
}

TEST(HostLargeDefinition, HasTheSizesTheBenchmarksNeed) {
  QorTempDir folder;
  std::string path = (folder / "large.json").string();
  // Writes the definition and ends. The file is then used like any other definition in a second
  // run.
  ASSERT_EQ(RunHost({"--generate-definition", path}).status, 0);
  Session session = RunHost({"--definition", path, "--settings", folder.str(), "--script", "-"},
                            "info\nheaders \"Mirror\"\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "Headers:     20000 (")) << session.out;
  EXPECT_TRUE(Contains(session.out, "1000 sections, 100 workbenches")) << session.out;
  // Invisible headers and shared titles, as a large application has them.
  EXPECT_FALSE(Contains(session.out, "(20000 visible)")) << session.out;
  std::size_t sharedTitles = 0;
  // Counts the lines of commands titled "Mirror". The closing quote and the blank belong to the
  // search, so a longer title that begins with the same word does not count.
  for (std::size_t at = session.out.find("\"Mirror\" "); at != std::string::npos;
       at = session.out.find("\"Mirror\" ", at + 1))
    ++sharedTitles;
  EXPECT_GT(sharedTitles, 20u) << session.out;
  // The same file every time.
  std::string again = (folder / "again.json").string();
  ASSERT_EQ(RunHost({"--generate-definition", again}).status, 0);
  // Two runs must give the same bytes, so that measurements made on different days are made on the
  // same data.
  EXPECT_EQ(QorReadFile(path), QorReadFile(again));
}

TEST(HostSession, ViewTemplatesOpenTheFileAndFolderPanelsAndHearTheirAnswers) {
  QorTempDir settings;
  // Two views are opened, one answered with a file and the other cancelled. The property is
  // changed while its dialog is open, and the second view is shown after its dialog has gone.
  Session session = RunScript(settings,
                              "view open OpenDrawing\n"
                              "view set OpenDrawing/Drawings Title \"Open a plate\"\n"
                              "choose QorAfrFileOpenPanelDlg bracket.drw\n"
                              "view open ChooseFolder\n"
                              "cancel QorAfrFolderOpenPanelDlg\n"
                              "view show ChooseFolder\n"
                              "quit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  // The bare file name that was chosen comes back as a whole path in the drawings folder, and the
  // event is told before the window closes. A cancelled dialog sends its event too, with no paths,
  // and its object keeps its properties without a dialog.
  for (const char* expected :
       {"window opened: QorAfrFileOpenPanelDlg \"Open a drawing\"",
        "property OpenDrawing/Drawings.Title = \"Open a plate\"",
        "event HandleEvent of OpenDrawing/Drawings: DiaOKNotification, 1 path\n"
        "  /srv/orbweave/drawings/bracket.drw\nwindow closed: QorAfrFileOpenPanelDlg",
        "event HandleEvent of ChooseFolder/ExportFolder: DiaCANCELNotification, no paths",
        "ChooseFolder/ExportFolder (QorAfrFolderOpenPanelDlg): no dialog\n  Visibility = true\n"
        "  Directory = \"/srv/orbweave/exports\""})
    EXPECT_TRUE(Contains(session.out, expected)) << expected << "\n" << session.out;

  // The templates are the sample's: the next run finds them again; a bad one names its file and line.
  QorTempDir templates;
  QorWriteFile(templates / "Broken.qview",
               "qorview 1\nobject Panel QorAfrFileOpenPanelDlg\n  Title = 3\nend\n");
  session = RunScript(settings,
                      "view open ChooseFolder\nview open " + (templates / "Broken.qview").string() + "\n");
  EXPECT_EQ(session.status, 1);
  EXPECT_TRUE(Contains(session.out, "window opened: QorAfrFolderOpenPanelDlg")) << session.out;
  EXPECT_TRUE(Contains(session.err,
                       "Broken.qview:3: the property Title of QorAfrFileOpenPanelDlg takes a quoted text"))
      << session.err;
}

// The sample's next release: Line is now StraightLine, Circle is gone.
std::string UpgradedSample() {
  // Works on the text of the sample and not on parsed data, so it depends on how the file is
  // written: the spelling and the indentation must match the pieces searched for.
  std::string text = QorReadFile(QOR_SAMPLE_DEFINITION);
  // Changes the first place where the piece is found and answers whether there was one.
  auto replace = [&text](const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  // The steps are joined so that the first piece not found stops the rest. "formerIds" is what
  // ties the new name to the old one; the title of the command is not touched.
  bool done = replace(R"("id": "Line",)", R"("id": "StraightLine", "formerIds": ["Line"],)") &&
              replace(R"({"name": "Line", "command": "Line"})",
                      R"({"name": "StraightLine", "command": "StraightLine"})") &&
              replace(R"(                    {"name": "Circle", "command": "Circle"},)"
                      "\n",
                      "");
  // The header of Circle is cut from its opening brace to the end of its closing line. The 7 is
  // the length of that closing text: four blanks, the brace, the comma and the line break.
  std::size_t header = text.find("    {\n      \"id\": \"Circle\",");
  std::size_t end = text.find("    },\n", header);
  // If the sample has been rewritten and a piece is not found, this text goes into the file
  // instead. It is no definition, so the test stops at the status of the run that reads it.
  if (!done || header == std::string::npos || end == std::string::npos) return "sample not upgraded";
  text.erase(header, end + 7 - header);
  return text;
}

TEST(HostSession, AnUpgradedDefinitionKeepsTheCustomisationAndReportsWhatItCannotShow) {
  QorTempDir settings, definitions;
  QorWriteFile(definitions / "next.json", UpgradedSample());
  // Run on the sample as it is. Line is given a place on Standard, a title and the accelerator
  // Alt+K, Alt from its button and "+K" typed; Circle is given a place only.
  Session first = RunScript(settings, "custo AddCommand Standard Line\ncusto AddCommand Standard Circle\n" +
                                          OpenProperties("Line") +
                                          "caret DragDropCustomize/edTitle 0 4\n"
                                          "type DragDropCustomize/edTitle \"Straight Line\"\n"
                                          "clear DragDropCustomize/HeaderResources/AcceleratorText\n"
                                          "click DragDropCustomize/HeaderResources/Alt\n"
                                          "type DragDropCustomize/HeaderResources/AcceleratorText +K\n"
                                          "ok DragDropCustomize\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err << first.out;

  Session next = RunHost(
      {"--settings", settings.str(), "--definition", (definitions / "next.json").string(), "--script", "-"},
      "toolbars\nheaders StraightLine\nproblems\ncusto AddCommand Standard MeasureItem\nquit\n");
  ASSERT_EQ(next.status, 0) << next.err << next.out;
  // Line's place was saved under its old name and is found through the former name. Its title is
  // the user's, as the new definition still calls it by the old one. The row ends there, so Circle
  // is not shown.
  EXPECT_TRUE(Contains(next.out, "[Paste] [Straight Line]\n")) << next.out;
  EXPECT_TRUE(Contains(next.out, "\"Straight Line\"")) << next.out;
  EXPECT_TRUE(Contains(next.out, "Alt+K")) << next.out;
  // The removed command is reported with the whole path to its place, so that the user can tell
  // what is not shown.
  EXPECT_TRUE(Contains(next.out,
                       "the command \"Circle\" of \"Drafting/Sketching/Standard/Circle\" is no longer "
                       "in the definition"))
      << next.out;

  // The release before again: the removed command is back on its toolbar, after the renamed one's place.
  Session back = RunScript(settings, "toolbars\nquit\n");
  ASSERT_EQ(back.status, 0) << back.err << back.out;
  // Measure was added by the newer release and Circle is back before it. Line's place now belongs
  // to StraightLine, which this definition does not have.
  EXPECT_TRUE(Contains(back.out, "[Paste] [Circle] [Measure]\n")) << back.out;
}

// The window, started as a person starts it without a display, takes the pictures of the docs; the shell
// stays the default.
TEST(QorHostWindowTest, TheWindowOpensOffscreenAndTakesThePicturesOfTheDocs) {
#ifndef QOR_HOST_WINDOW
  // Leaves the test at once, so nothing below runs in such a build.
  GTEST_SKIP() << "built without the graphical front end";
#endif
  QorTempDir settings;
  QorTempDir pictures;
  // Set in the test process itself. RunHost changes only the language, so the child inherits this
  // and needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Session session =
      RunHost({"--settings", settings.str(), "--window", "--screenshots", (pictures / "shots").string()});
  EXPECT_EQ(session.status, 0) << session.err;
  // One picture for the main window, some for pages of the dialog and some for the boxes. The
  // folder "shots" is not made by the test beforehand.
  for (const char* file :
       {"main-window.png", "customize-toolbarPage.png", "dialog-NewToolbar.png", "customize-properties.png",
        "dialog-IconBrowser.png", "message-box.png", "dialog-WarningDelete.png", "dialog-RestoreWarning.png",
        "dialog-RestoreAll.png", "dialog-RestorePosition.png", "dialog-ResetDialog.png",
        "dialog-SelectKey.png", "dialog-NewWorkbench.png", "dialog-RenameWorkbench.png",
        "dialog-DeleteWorkbench.png", "dialog-CustomFilters.png", "dialog-FilterCustomization.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(pictures / "shots" / file)) << file << "\n" << session.out;

  // Without --window there is nothing to take a picture of, so the option is refused with 2 like
  // the others that cannot be used.
  session = RunHost({"--screenshots", (pictures / "shots").string()});
  EXPECT_EQ(session.status, 2);
  EXPECT_TRUE(session.err.find("--screenshots needs --window") != std::string::npos) << session.err;
}

}  // namespace

// A customisation exported from one settings folder, previewed and imported into a fresh one, is there after
// a restart; a file with conflicts is not applied unless they are accepted; a damaged file is refused by
// place.
TEST(HostSession, ACustomisationCarriedToAnotherSettingsFolderSurvivesARestart) {
  QorTempDir mine;
  QorTempDir theirs;
  const std::string file = (theirs / "carried.json").string();
  Session first = RunScript(mine,
                            "custo AddCommand Standard MeasureItem\n"
                            "custo RenameSection SketchProfiles \"My Profiles\"\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // A separate run from the one that made the edits, so what is compared and exported comes from
  // the saved settings.
  Session exported = RunScript(mine, "diff\nconflicts\nexport " + file + "\nquit\n");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_TRUE(Contains(exported.out, "toolbars of workbench Sketching: Standard: + MeasureItem\n"))
      << exported.out;
  EXPECT_TRUE(Contains(exported.out, "no conflicts\nExported to " + file)) << exported.out;

  QorTempDir fresh;
  // The file is first previewed, then the toolbars are listed, and then it is imported in the same
  // session.
  Session imported = RunScript(fresh, "import " + file + " --preview\ntoolbars\nimport " + file + "\nquit\n");
  ASSERT_EQ(imported.status, 0) << imported.err << imported.out;
  // The nine standard buttons and Measure make the 10 commands. The preview names what it would
  // change and ends by saying that it changed nothing.
  EXPECT_TRUE(Contains(imported.out,
                       "toolbars of workbench Sketching: Standard (10 commands)\n"
                       "toolbars of workbench Sketching: SketchProfiles (18 commands)\n"
                       "Preview only: nothing was changed.\n"))
      << imported.out;
  EXPECT_TRUE(Contains(imported.out, "Imported and saved.")) << imported.out;

  // The comparison with the standard now gives in the fresh folder what the first one had: the
  // same button and the same title.
  Session restarted = RunScript(fresh, "toolbars\ndiff\nquit\n");
  ASSERT_EQ(restarted.status, 0) << restarted.err;
  EXPECT_TRUE(Contains(restarted.out, "[Paste] [Measure]\n")) << restarted.out;
  EXPECT_TRUE(Contains(restarted.out, "\"My Profiles\"  (action-bar section SketchProfiles, user's)"))
      << restarted.out;
  EXPECT_TRUE(Contains(restarted.out,
                       "toolbars of workbench Sketching: SketchProfiles: titled \"My Profiles\" "
                       "(standard \"Profiles\")\n"))
      << restarted.out;

  const std::string clash = (theirs / "clash.json").string();
  // Ctrl+S is already the accelerator of Save, so giving it to Line makes a conflict.
  QorWriteFile(theirs / "clash.json", R"({"format": "QorCustomization", "version": 1,
    "commands": {"Line": {"accelerator": "Ctrl+S", "alias": "li"}}})");
  // The list between the two imports shows Line with its old key L, so the refused one left
  // nothing behind. The second import accepts the conflict, and "conflicts" then reports it as
  // part of the customisation.
  Session refused = RunScript(
      fresh, "import " + clash + "\nheaders Line\nimport " + clash + " --accept\nconflicts\nquit\n");
  ASSERT_EQ(refused.status, 0) << refused.err;
  EXPECT_TRUE(
      Contains(refused.out, "conflict: commands: the accelerator \"Ctrl+S\" of Line clashes with Save\n"))
      << refused.out;
  EXPECT_TRUE(Contains(refused.out,
                       "clash.json: not imported, its conflicts were not accepted: nothing was changed\n"
                       "Accept the conflicts with --accept to import it.\n"))
      << refused.out;
  EXPECT_TRUE(Contains(refused.out, "\"Line\"              Sketch        L ")) << refused.out;
  EXPECT_TRUE(Contains(refused.out, "accelerators: \"Ctrl+S\" is given to ")) << refused.out;

  QorWriteFile(theirs / "damaged.json",
               R"({"format": "QorCustomization", "version": 1, "commands": {"Line": )");
  // A file that cannot be read is an error of the script and ends it with 1, whereas an import
  // refused for its conflicts ends with 0.
  Session damaged = RunScript(fresh, "import " + (theirs / "damaged.json").string() + "\n");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_TRUE(Contains(damaged.err, "damaged.json: parse error at line 1")) << damaged.err;
}

// The same journey through the Customize dialog's buttons, with the shell's generic acts: the export says
// where it wrote, the import shows its preview, refuses its conflicts until they are accepted, and what it
// gave a command is there after a restart; a damaged file is refused by place and opens no preview.
TEST(HostSession, TheCustomizeDialogExportsAndImportsThroughItsButtons) {
  QorTempDir mine;
  QorTempDir files;
  const std::string exported = (files / "mine.json").string();
  // The button opens a file panel, and "choose" gives it the path as its answer. The dialog is
  // still open when the session quits.
  Session first = RunScript(mine,
                            "custo AddCommand Standard MeasureItem\nstart Customize\n"
                            "click DragDropCustomize/pbExport\nchoose DragDropCustomize/exportFile " +
                                exported + "\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Contains(first.out, "The customization was written to " + exported + ".")) << first.out;

  QorWriteFile(files / "clash.json", R"({"format": "QorCustomization", "version": 1,
    "commands": {"Line": {"accelerator": "Ctrl+S", "alias": "li"}}})");
  QorWriteFile(files / "damaged.json", R"({"format": "QorCustomization", "version": 1, "commands": )");
  // The two steps that the three imports below have in common; the path and a line break follow.
  const std::string choose = "click DragDropCustomize/pbImport\nchoose DragDropCustomize/importFile ";
  QorTempDir fresh;
  // Three files in turn. The damaged one opens no preview, so the next line can press Import
  // again. The exported one is confirmed at once. The third is drawn, refused on the first OK, and
  // imported on the second, after the box that accepts its conflicts was ticked.
  Session imported = RunScript(
      fresh,
      "start Customize\n" + choose + (files / "damaged.json").string() + "\n" + choose + exported +
          "\nok ImportCustomization\n" + choose + (files / "clash.json").string() +
          "\ndraw ImportCustomization\nok ImportCustomization\n"
          "check ImportCustomization/acceptCheck on\nok ImportCustomization\nok DragDropCustomize\nquit\n");
  // In the dialog a damaged file gives a message and the script goes on, unlike the shell's own
  // import, which ends it with 1.
  ASSERT_EQ(imported.status, 0) << imported.err << imported.out;
  EXPECT_TRUE(Contains(imported.out, "damaged.json: parse error at line 1")) << imported.out;
  EXPECT_TRUE(Contains(imported.out, "Imported from " + exported)) << imported.out;
  EXPECT_TRUE(Contains(imported.out, "| commands: Line alias \"li\" (now the definition's)")) << imported.out;
  EXPECT_TRUE(Contains(imported.out, "Accept the conflicts to import this file, or cancel.")) << imported.out;
  EXPECT_TRUE(Contains(imported.out, "Imported from " + (files / "clash.json").string())) << imported.out;

  Session restarted = RunScript(fresh, "toolbars\nheaders Line\nquit\n");
  ASSERT_EQ(restarted.status, 0) << restarted.err;
  EXPECT_TRUE(Contains(restarted.out, "[Paste] [Measure]\n")) << restarted.out;
  // The accepted accelerator replaced L on Line, and the button from the second file is on the
  // toolbar as well, so the later import did not undo the earlier one.
  EXPECT_TRUE(Contains(restarted.out, "Line             \"Line\"              Sketch        Ctrl+S"))
      << restarted.out;
}
