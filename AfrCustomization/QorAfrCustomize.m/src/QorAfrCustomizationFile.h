#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "QorSettingTree.h"
#include "QorString.h"

// A customisation as a file carries it (docs/customization-files.md): the user's saved toolbars, user
// commands, command presentation and the attributes of the few settings repositories that hold the rest.
// Reading checks everything a file from outside may get wrong and names the place of the first problem.
struct QorAfrCustomizationFile {
  static constexpr int FormatVersion = 1;
  // A customisation is a few hundred kilobytes; anything this large was not written by an export.
  static constexpr std::size_t MaxFileSize = 32u << 20;
  static constexpr int MaxNesting = 64;

  // What the user gave one command; an absent member is the definition's value.
  struct Presentation {
    std::optional<QorString> accelerator, title, alias;
    // Icons of the states 0, 2 and 4.
    std::array<std::optional<QorString>, 3> icons;
    bool operator==(const Presentation&) const = default;
    bool IsEmpty() const { return !accelerator && !title && !alias && !icons[0] && !icons[1] && !icons[2]; }
  };
  // One attribute of a settings repository: its type ("int", "QorString", "QorUnicodeString") and its values
  // (a list of Int or String trees).
  struct Attribute {
    QorString type;
    QorSettingTree values;
    bool operator==(const Attribute&) const = default;
  };
  using Attributes = std::map<QorString, Attribute>;

  // The preference tree's head as the settings service writes it ({"class", "data"}), or null.
  QorSettingTree toolbars;
  // The chain of user command records, the same way, or null.
  QorSettingTree userCommands;
  std::map<QorString, Presentation> commands;
  // By repository name: only the repositories of Repositories().
  std::map<QorString, Attributes> settings;

  // The repositories a file may name.
  static const std::set<QorString>& Repositories();
  static constexpr int IconStates[3] = {0, 2, 4};

  // true with file filled, or false with problem naming the place ("commands.Open.title: ...").
  static bool Read(std::string_view text, QorAfrCustomizationFile& file, QorString& problem);
  // Uses the file up: its trees move into the document written rather than being copied, since the saved
  // toolbars are most of it.
  std::optional<std::string> Write() &&;
};
