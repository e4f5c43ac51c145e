#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "QorAfrCustomizationFile.h"
#include "QorBaseUnknown.h"
#include "QorMsgCatalog.h"
#include "QorSettingRepository.h"

class QorCommandHeader;

// The customisation this frame holds now, read and written the way a customisation file carries it: through
// the settings repositories' own reads and writes, and the settings service's object writers and readers.
class QorAfrCustomizationState {
 public:
  QorAfrCustomizationState() = delete;

  static constexpr const char* Accelerators = "AfrCommandsAccelerators";
  static constexpr const char* Presentation = "AfrCommandsPresentation";
  static constexpr const char* StartMenu = "AfrCustomizeStartMenu";

  static QorSettingRepository* Repository(const QorString& name);
  // Everything the user changed, as a file holds it.
  static QorAfrCustomizationFile Gather();

  // An object as the settings service writes it ({"class", "data"}); null when no writer takes it.
  static QorSettingTree EncodeObject(QorBaseUnknown* object);
  // A new object (the caller's reference) rebuilt from EncodeObject's tree; null when it cannot be.
  static QorBaseUnknown* DecodeObject(const QorSettingTree& tree);

  // The user's value of an attribute, whatever its type; none when missing or locked by the administrator.
  static std::optional<QorAfrCustomizationFile::Attribute> ReadAttribute(
      const QorSettingRepository& repository, const QorString& key);
  static HRESULT WriteAttribute(QorSettingRepository& repository, const QorString& key,
                                const QorAfrCustomizationFile::Attribute& attribute);
  // The values for a person: "\"small\"", "1, 2".
  static QorString Shown(const QorAfrCustomizationFile::Attribute& attribute);
  // The attributes a customisation holds of a repository of QorAfrCustomizationFile::Repositories(), now.
  static QorAfrCustomizationFile::Attributes AttributesNow(const QorString& name);
  static std::vector<QorString> KeysNow(const QorString& name, const QorSettingRepository& repository);

  // A text of the catalogue "QorAfrCustomizationPorter" in the user's language, parameters inserted at {1},
  // {2}...; defaultText when the catalogue has none.
  static QorString Message(const char* key, const char* defaultText,
                           std::initializer_list<QorString> parameters = {});
  // While one lives, Message reads the catalogue it found and loaded once: a preview of thousands of lines
  // would otherwise look the file up in every folder of the search for each line. One operation at a time
  // on the user-interface thread; scopes nest.
  class MessageScope {
   public:
    MessageScope();
    ~MessageScope();
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

   private:
    friend class QorAfrCustomizationState;
    QorMsgCatalog _catalog;
    bool _loaded = false;
    MessageScope* _outer = nullptr;
  };
  // The name a person reads for a part of a command's presentation: field is "accelerator", "title",
  // "alias", "icon0", "icon2" or "icon4", as a file names them.
  static QorString FieldName(const char* field);
  // The name a person reads for the part of the customisation a repository holds ("options").
  static QorString PartName(const QorString& repository);

  // Every header of the frame, in list order.
  static std::vector<QorCommandHeader*> Headers();
  // The attribute of "AfrCommandsPresentation" keeping the icon of state IconStates[index].
  static QorString IconKey(int index, const QorString& id);
  // What the settings keep of the user's presentation of the command: nothing that is the definition's.
  static QorAfrCustomizationFile::Presentation PresentationNow(const QorString& id);
};
