// qorframe as its users run it: a process started on a script of shell commands, with a settings folder of
// its own, stopped, and started again on the same folder.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QorTempDir.h"

namespace {

struct Session {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs qorframe with arguments, its standard input read from a file holding input, with a language.
Session RunHost(const std::vector<std::string>& arguments, const std::string& input = "",
                const char* language = "C") {
  QorTempDir io;
  QorWriteFile(io / "in", input);
  pid_t child = fork();
  if (child == 0) {
    int in = open((io / "in").c_str(), O_RDONLY);
    int out = open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("LC_ALL", language, 1);
    std::vector<char*> argv{const_cast<char*>(QOR_HOST_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(QOR_HOST_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), QorReadFile(io / "out"),
          QorReadFile(io / "err")};
}

// A session of the sample application on a settings folder, the script read from standard input.
Session RunScript(const QorTempDir& settings, const std::string& script) {
  return RunHost({"--settings", settings.str(), "--script", "-"}, script);
}

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

std::vector<std::filesystem::path> FilesStartingWith(const QorTempDir& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

TEST(HostSession, ShowsTheSampleApplication) {
  QorTempDir settings;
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
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "Current workshop Modelling, workbench SurfaceModelling \"Surfaces\"."))
      << session.out;
  EXPECT_TRUE(Contains(session.out, "\"Surface Operations\"")) << session.out;
  EXPECT_FALSE(Contains(session.out, "\"Profiles\"")) << session.out;
  EXPECT_TRUE(Contains(session.out, "ran the sample command \"Join\"")) << session.out;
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
  EXPECT_TRUE(Contains(session.out, "  -> OK\nwindow closed: DocumentProperties\n")) << session.out;
}

TEST(HostSession, ActsRefusedNameTheWidget) {
  struct Case {
    const char* line;
    const char* error;
  };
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
  Session session = RunHost({"--settings", settings.str(), "--script", "-"},
                            "start DocumentProperties\ndraw\n", "fr_FR.UTF-8");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "+- Propriétés du document ---")) << session.out;
  EXPECT_TRUE(Contains(session.out, "[Général] | Calques")) << session.out;
  EXPECT_TRUE(Contains(session.out, "[x] Lecture seule") || Contains(session.out, "[ ] Lecture seule"))
      << session.out;
}

// What a module changes through QorIAfrCustomize is saved on quitting and found again by the next run.
TEST(HostSession, CustomisationThroughTheInterfaceSurvivesARestart) {
  QorTempDir settings;
  Session first = RunScript(settings,
                            "custo AddCommand Standard MeasureItem\n"
                            "custo AddCommand SketchProfiles ExitSketch --group SketchProfiles/Lines\n"
                            "custo RenameSection SketchProfiles \"My Profiles\"\n"
                            "quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out,
            "AddCommand answered 0: done\nAddCommand answered 0: done\nRenameSection answered 0: done\n");

  Session second = RunScript(settings, "toolbars\ntree SketchProfiles/Lines\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(
      Contains(second.out,
               "\"Standard\"  (toolbar Standard, user's)\n"
               "    [New] [Open...] [Save] [Print...] [Undo] [Redo] [Cut] [Copy] [Paste] [Measure]\n"))
      << second.out;
  EXPECT_TRUE(Contains(second.out, "\"My Profiles\"  (action-bar section SketchProfiles, user's)"))
      << second.out;
  EXPECT_TRUE(Contains(second.out, "starter ExitSketch \"Exit Sketch\"  (user")) << second.out;
  // The standard copy stays behind the user's, out of sight.
  EXPECT_FALSE(Contains(second.out, "hidden: \"Standard\"")) << second.out;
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
  EXPECT_TRUE(Contains(second.out, "\"Main tools\"  (toolbar View, user's)")) << second.out;
}

TEST(HostSession, ScriptStopsAtTheFirstError) {
  struct Case {
    const char* line;
    const char* error;
  };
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
  EXPECT_FALSE(std::filesystem::exists(folder / "OrbweaveFrame.json"));
}

TEST(HostSession, PromptReportsErrorsAndGoesOn) {
  QorTempDir settings;
  Session session = RunHost({"--settings", settings.str()}, "frobnicate\n# a comment\necho after\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.err, "error: unknown command \"frobnicate\"")) << session.err;
  EXPECT_TRUE(Contains(session.out, "after")) << session.out;
}

TEST(HostSession, CorruptSettingsFileIsSetAsideAndReported) {
  QorTempDir settings;
  QorWriteFile(settings / "FrameGeneral.json", "{\"format\": \"QorSettings\", \"version\": 1, \"attri");
  Session session = RunScript(settings, "problems\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  std::vector<std::filesystem::path> aside = FilesStartingWith(settings, "FrameGeneral.json.corrupt-");
  ASSERT_EQ(aside.size(), 1u) << session.err;
  // Said on standard error while starting, and again by the problems command.
  EXPECT_TRUE(Contains(session.err, aside[0].filename().string())) << session.err;
  EXPECT_TRUE(Contains(session.out, "FrameGeneral.json")) << session.out;
  EXPECT_TRUE(Contains(session.out, "line 1")) << session.out;
  EXPECT_EQ(QorReadFile(aside[0]), "{\"format\": \"QorSettings\", \"version\": 1, \"attri");

  session = RunScript(settings, "problems\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "No problem was reported while starting.")) << session.out;
}

TEST(HostSession, QuitSaysWhatCouldNotBeSaved) {
  QorTempDir folder;
  QorWriteFile(folder / "file", "not a folder");
  Session session = RunHost({"--settings", (folder / "file" / "settings").string(), "--script", "-"},
                            "custo AddCommand Standard MeasureItem\nquit\necho left\n");
  EXPECT_EQ(session.status, 1);
  EXPECT_TRUE(Contains(session.err, "stdin:2: quit: could not save the frame configuration (OrbweaveFrame)"))
      << session.err;
  EXPECT_FALSE(Contains(session.out, "left")) << session.out;
}

// Opens the Customize dialog on a command of the Sketch category and shows its properties panel.
std::string OpenProperties(const std::string& title) {
  return "start Customize\ntab DragDropCustomize/commandPage\nselect DragDropCustomize/catList Sketch\n"
         "select DragDropCustomize/comList \"" +
         title + "\"\nclick DragDropCustomize/properties\n";
}

TEST(HostSession, TheTitleAliasIconAndAcceleratorOfACommandAndTheirResetSurviveARestart) {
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
  ASSERT_EQ(edit.status, 0) << edit.err << edit.out;
  EXPECT_FALSE(Contains(edit.out, "box warning")) << edit.out;

  Session again = RunScript(settings, "headers Line\n" + OpenProperties("Straight Line") +
                                          "draw DragDropCustomize/HeaderResources\n"
                                          "click DragDropCustomize/ResetButtons\nok ResetDialog\n"
                                          "ok DragDropCustomize\nquit\n");
  ASSERT_EQ(again.status, 0) << again.err << again.out;
  EXPECT_TRUE(Contains(again.out, "\"Straight Line\"     Sketch        Alt+Shift+L")) << again.out;
  for (const char* shown : {"[Straight Line]", "[sl ", "{I_Angle}", "[Alt+Shift+L"})
    EXPECT_TRUE(Contains(again.out, shown)) << shown << "\n" << again.out;

  Session reset = RunScript(
      settings, "headers Line\n" + OpenProperties("Line") + "draw DragDropCustomize/HeaderResources\nquit\n");
  ASSERT_EQ(reset.status, 0) << reset.err << reset.out;
  EXPECT_TRUE(Contains(reset.out, "\"Line\"              Sketch        L ")) << reset.out;
  for (const char* shown : {"[Line ", "[ln ", "{I_Line}", "[L "})
    EXPECT_TRUE(Contains(reset.out, shown)) << shown << "\n" << reset.out;
}

// Custom selection filters: made in the Custom Filters dialog, applied there and by their accelerators, found
// again in the next session, edited and deleted.
TEST(HostSession, CustomFiltersAreMadeAppliedAndKeptWithTheirAccelerators) {
  QorTempDir settings;
  const std::string newFilter =
      "click \"Custom Filters/New\"\n"
      "type \"Filter Customization/edTitle\" \"%s\"\n"
      "select \"Filter Customization/LeftList\" %s\nclick \"Filter Customization/addPb\"\n";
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
  EXPECT_TRUE(Contains(create.out, "you typed is already used by \"Edge points\"")) << create.out;
  EXPECT_TRUE(Contains(create.out, "| 1          | Edge points | PageUp     |")) << create.out;
  EXPECT_TRUE(Contains(create.out, "| 2          | Faces only  | PageDown   |")) << create.out;
  EXPECT_TRUE(Contains(create.out,
                       "ran the sample command \"Select\"\nran the sample command \"Edges\"\n"
                       "ran the sample command \"Vertices\"\nwindow closed: Custom Filters"))
      << create.out;
  EXPECT_TRUE(Contains(create.out,
                       "pressed\nPageDown starts Faces only\nran the sample command \"Reset "
                       "Selection Filter\"\nran the sample command \"Faces\"\n"))
      << create.out;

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
  EXPECT_TRUE(Contains(again.out, "| 1          | Faces      | PageDown   |")) << again.out;
  EXPECT_FALSE(Contains(again.out, "Edge points   ")) << again.out;

  Session last = RunScript(settings, "headers Page\nkey PageDown\nquit\n");
  ASSERT_EQ(last.status, 0) << last.err << last.out;
  EXPECT_TRUE(Contains(last.out, "PageDown starts Faces\n")) << last.out;
  EXPECT_FALSE(Contains(last.out, "Edge points")) << last.out;
}

TEST(HostOptions, RefusesWhatItCannotUse) {
  QorTempDir folder;
  QorWriteFile(folder / "bad.json", "{\"sections\": [{\"name\": \"Standard\", \"colour\": 1}]}");
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--settings"}, "--settings needs a value"},
      {{"--definition", (folder / "bad.json").string()}, "sections[0].colour"},
      {{"--definition", (folder / "missing.json").string()}, "missing.json: cannot be read"},
      {{"--settings", folder.str(), "--script", (folder / "missing.txt").string()},
       "missing.txt cannot be read"},
  };
  for (const Case& c : cases) {
    Session session = RunHost(c.arguments);
    EXPECT_EQ(session.status, 2) << c.error;
    EXPECT_TRUE(Contains(session.err, c.error)) << session.err;
  }
  Session help = RunHost({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "--generate-definition FILE")) << help.out;
}

TEST(HostLargeDefinition, HasTheSizesTheBenchmarksNeed) {
  QorTempDir folder;
  std::string path = (folder / "large.json").string();
  ASSERT_EQ(RunHost({"--generate-definition", path}).status, 0);
  Session session = RunHost({"--definition", path, "--settings", folder.str(), "--script", "-"},
                            "info\nheaders \"Mirror\"\nquit\n");
  EXPECT_EQ(session.status, 0) << session.err;
  EXPECT_TRUE(Contains(session.out, "Headers:     20000 (")) << session.out;
  EXPECT_TRUE(Contains(session.out, "1000 sections, 100 workbenches")) << session.out;
  // Invisible headers and shared titles, as a large application has them.
  EXPECT_FALSE(Contains(session.out, "(20000 visible)")) << session.out;
  std::size_t sharedTitles = 0;
  for (std::size_t at = session.out.find("\"Mirror\" "); at != std::string::npos;
       at = session.out.find("\"Mirror\" ", at + 1))
    ++sharedTitles;
  EXPECT_GT(sharedTitles, 20u) << session.out;
  // The same file every time.
  std::string again = (folder / "again.json").string();
  ASSERT_EQ(RunHost({"--generate-definition", again}).status, 0);
  EXPECT_EQ(QorReadFile(path), QorReadFile(again));
}

}  // namespace
