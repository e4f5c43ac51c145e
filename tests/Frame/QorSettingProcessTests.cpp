// Settings shared between processes: what one saves another reads, saves of several processes merge, and
// a process killed while saving leaves a whole file behind.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"

namespace fs = std::filesystem;

namespace {

// Starts the helper program with the settings folder and repository first; its output goes to outputFd, or
// nowhere when it is -1.
pid_t StartHelper(const std::vector<std::string>& arguments, int outputFd = -1) {
  // The pointers borrow the strings of arguments, and execv needs the closing null pointer. The
  // array is built before the fork, so the child has little left to do before it becomes the
  // helper.
  std::vector<char*> argv{const_cast<char*>(QOR_SETTINGS_HELPER)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = outputFd >= 0 ? outputFd : open("/dev/null", O_WRONLY);
    dup2(out, STDOUT_FILENO);
    execv(argv[0], argv.data());
    // Reached when execv fails. _exit skips the exit handlers and stream buffers the child copied
    // from the test process; the caller sees status 127.
    _exit(127);
  }
  return pid;
}

// The exit status, or 128 + the signal that ended it.
int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct HelperRun {
  int status;
  std::string output;
};

HelperRun RunHelper(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {-1, ""};
  pid_t pid = StartHelper(arguments, pipeFds[1]);
  // The parent's write end has to go before the loop: read reports the end of the output once no
  // write end is open. The output is drained before WaitFor, since a helper blocked on a full pipe
  // would not exit.
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(pipeFds[0]);
  return {WaitFor(pid), output};
}

class QorSettingProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QorFrameEnvironment::SetSettingsDirectory(folder.str());
    // This folder is not created, so no administrator defaults or locks mix into the results.
    QorFrameEnvironment::SetAdminDirectory((folder / "no-admin").string());
    QorSettingRepository::ResetAll();
  }
  void TearDown() override {
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }
  static QorSettingRepository* Reopen() {
    // Repositories are cached by name; without the reset GetRepository would return the one in
    // memory and miss what other processes saved. Callers replace their old pointer with the
    // result.
    QorSettingRepository::ResetAll();
    return QorSettingRepository::GetRepository("Test", 0, 1, nullptr);
  }
  std::vector<std::string> Helper(std::initializer_list<std::string> command) const {
    std::vector<std::string> arguments{folder.str(), "Test"};
    arguments.insert(arguments.end(), command);
    return arguments;
  }
  bool HasTemporaryFiles() const {
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
  }

  QorTempDir folder;
};

int ReadInt(QorSettingRepository* repository, const char* key) {
  // A failed read leaves the value alone, so -1 stands for a missing key or another type.
  int value = -1;
  repository->ReadSetting(key, value);
  return value;
}

}  // namespace

TEST_F(QorSettingProcessTest, ValuesSavedByOneProcessAreReadByAnother) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository("Test");
  const int numbers[] = {1, -2, 3};
  ASSERT_EQ(repository->WriteSetting("Count", 5), S_OK);
  ASSERT_EQ(repository->WriteSetting("Title", QorUnicodeString("Größe 😀")), S_OK);
  ASSERT_EQ(repository->WriteSetting("Numbers", numbers, 3), S_OK);
  ASSERT_EQ(repository->WriteSetting("Names", QorListValQorString{"a", "b"}), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);

  HelperRun dump = RunHelper(Helper({"dump", "Count", "Title", "Numbers", "Names", "Absent"}));
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.output,
            "Count int 5\nTitle QorUnicodeString Größe 😀\nNumbers int 1|-2|3\nNames QorString a|b\nAbsent "
            "missing\n");

  ASSERT_EQ(RunHelper(Helper({"write", "FromChild", "9"})).status, 0);
  repository = Reopen();
  EXPECT_EQ(ReadInt(repository, "FromChild"), 9);
  EXPECT_EQ(ReadInt(repository, "Count"), 5);
}

TEST_F(QorSettingProcessTest, ASaveKeepsWhatAnotherProcessSavedAndAppliesOnlyItsOwnChanges) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository("Test");
  ASSERT_EQ(repository->WriteSetting("Mine", 1), S_OK);
  ASSERT_EQ(repository->WriteSetting("Shared", 3), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);

  // The repository stays open meanwhile: in memory Shared is still 3 while the file now says 30.
  // The next save carries over Mine alone as its own change, so 30 survives and both foreign
  // values become readable here.
  ASSERT_EQ(RunHelper(Helper({"write", "Theirs", "2"})).status, 0);
  ASSERT_EQ(RunHelper(Helper({"write", "Shared", "30"})).status, 0);
  ASSERT_EQ(repository->WriteSetting("Mine", 10), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  EXPECT_EQ(ReadInt(repository, "Theirs"), 2);
  EXPECT_EQ(ReadInt(repository, "Shared"), 30);

  // Theirs became known through the merge; deleting it is now a change of this process and must
  // reach the file.
  ASSERT_EQ(repository->DelAttribute("Theirs"), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  EXPECT_EQ(RunHelper(Helper({"dump", "Mine", "Theirs", "Shared"})).output,
            "Mine int 10\nTheirs missing\nShared int 30\n");
}

TEST_F(QorSettingProcessTest, ProcessesSavingDistinctKeysAtOnceLoseNone) {
  constexpr int kProcesses = 6, kKeys = 25;
  std::vector<pid_t> children;
  // The helpers start without waiting for one another, so their saves can overlap. Together they
  // write 6 * 25 = 150 keys, p0-1 to p5-25, each holding its own number.
  for (int p = 0; p < kProcesses; ++p)
    children.push_back(StartHelper(Helper({"keys", "p" + std::to_string(p) + "-", std::to_string(kKeys)})));
  for (pid_t child : children) EXPECT_EQ(WaitFor(child), 0);

  QorSettingRepository* repository = Reopen();
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 1; k <= kKeys; ++k) {
      std::string key = "p" + std::to_string(p) + "-" + std::to_string(k);
      EXPECT_EQ(ReadInt(repository, key.c_str()), k) << key;
    }
  EXPECT_FALSE(HasTemporaryFiles());
}

TEST_F(QorSettingProcessTest, AProcessKilledWhileSavingNeverLeavesAHalfWrittenFile) {
  std::mt19937 random(20240611);
  // Kills land within the first saves; on a slow or loaded machine, where the helper takes longer to start,
  // the window widens until saves get through.
  int longestDelay = 40000;
  int lastGeneration = 0;
  for (int iteration = 0; iteration < 200; ++iteration) {
    SCOPED_TRACE("iteration " + std::to_string(iteration));
    pid_t child = StartHelper(Helper({"churn"}));
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, longestDelay)(random)));
    kill(child, SIGKILL);
    ASSERT_EQ(WaitFor(child), 128 + SIGKILL);

    // The file may not exist yet if the kill came before the first save. Its text is checked
    // before Reopen, because opening would set a damaged file aside.
    if (fs::exists(folder / "Test.json")) {
      QorString problem;
      ASSERT_EQ(QorSettingRepository::CheckFileText(QorReadFile(folder / "Test.json"), &problem), S_OK)
          << problem.str();
    }

    QorDiagnosticsCapture capture;
    QorSettingRepository* repository = Reopen();
    ASSERT_TRUE(capture.Errors().empty()) << capture.Errors()[0].str();
    EXPECT_FALSE(HasTemporaryFiles());
    int generation = ReadInt(repository, "generation");
    // No save got through yet. The window doubles from 40 ms and reaches its cap of 2 s at the
    // sixth doubling.
    if (generation == -1) {
      longestDelay = std::min(longestDelay * 2, 2000000);
      continue;
    }
    // Both attributes come from the same save.
    QorListValQorString payload;
    ASSERT_EQ(repository->ReadSetting("payload", payload), S_OK);
    ASSERT_EQ(payload.Size(), 300);
    // Items count from 1: generation 7 must hold "7-1" to "7-300". A mix of two saves would show
    // another number.
    EXPECT_EQ(payload[1], QorString::FromInt(generation) + "-1");
    EXPECT_EQ(payload[300], QorString::FromInt(generation) + "-300");
    // Equal is fine: a helper killed before its first save leaves the generation it found. A
    // smaller number would mean an older file came back.
    EXPECT_GE(generation, lastGeneration);
    lastGeneration = generation;
  }
  // Without this the test would pass even if each iteration had taken the early continue.
  EXPECT_GT(lastGeneration, 0) << "the helper never finished a save";
}
