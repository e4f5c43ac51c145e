// A second process for the settings tests. Usage: QorSettingsHelper <settings folder> <repository> <command>
//   dump <key>...             prints "<key> <type> <value>|<value>..." per key, or "<key> missing"
//   write <key> <int>         writes one int and saves
//   keys <prefix> <count>     writes <prefix>1..<prefix><count>, saving after each one
//   churn                     saves generation after generation until it is killed: "generation" n and
//                             "payload" holding "n-1".."n-300", so that every save rewrites the whole file
// Exit status 0 on success, 1 for a bad command line, 2 when the repository or a save fails.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"

namespace {

template <typename List>
bool PrintList(QorSettingRepository* repository, const QorString& key, const char* type) {
  List values;
  if (FAILED(repository->ReadSetting(key, values))) return false;
  std::string line = key.str() + " " + type + " ";
  for (int i = 1; i <= values.Size(); ++i) {
    if (i > 1) line += "|";
    if constexpr (std::is_same_v<List, QorRawCollint>)
      line += std::to_string(values[i]);
    else if constexpr (std::is_same_v<List, QorListValQorString>)
      line += values[i].str();
    else
      line += values[i].ConvertToUTF8().str();
  }
  std::printf("%s\n", line.c_str());
  return true;
}

int Dump(QorSettingRepository* repository, int count, char** keys) {
  for (int i = 0; i < count; ++i) {
    QorString key(keys[i]);
    if (!PrintList<QorRawCollint>(repository, key, "int") &&
        !PrintList<QorListValQorString>(repository, key, "QorString") &&
        !PrintList<QorListValQorUnicodeString>(repository, key, "QorUnicodeString"))
      std::printf("%s missing\n", keys[i]);
  }
  return 0;
}

int Keys(QorSettingRepository* repository, const QorString& prefix, int count) {
  for (int i = 1; i <= count; ++i) {
    if (FAILED(repository->WriteSetting(prefix + QorString::FromInt(i), i))) return 2;
    if (FAILED(repository->SaveRepository())) return 2;
  }
  return 0;
}

[[noreturn]] void Churn(QorSettingRepository* repository) {
  int generation = 0;
  repository->ReadSetting("generation", generation);
  for (;;) {
    ++generation;
    QorListValQorString payload;
    for (int i = 1; i <= 300; ++i)
      payload.Append(QorString::FromInt(generation) + "-" + QorString::FromInt(i));
    repository->WriteSetting("generation", generation);
    repository->WriteSetting("payload", payload);
    if (FAILED(repository->SaveRepository())) std::exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  QorFrameEnvironment::SetSettingsDirectory(argv[1]);
  QorSettingRepository* repository = QorSettingRepository::GetRepository(argv[2], 0, 1, nullptr);
  if (!repository) return 2;
  std::string command = argv[3];
  if (command == "dump") return Dump(repository, argc - 4, argv + 4);
  if (command == "write" && argc == 6) {
    if (FAILED(repository->WriteSetting(argv[4], std::atoi(argv[5])))) return 2;
    return FAILED(repository->SaveRepository()) ? 2 : 0;
  }
  if (command == "keys" && argc == 6) return Keys(repository, argv[4], std::atoi(argv[5]));
  if (command == "churn") Churn(repository);
  return 1;
}
