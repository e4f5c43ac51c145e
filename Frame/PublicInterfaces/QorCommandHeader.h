#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorCommand.h"
#include "QorFrameExport.h"
#include "QorNotification.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorCommandHeader;
class QorSettingRepository;

// The frame's hash of an identifier (32-bit FNV-1a of its bytes): the key of the header lists' tables.
QOR_FRAME_API std::uint32_t QorHashFrmString(const QorString& text);

// Named events dispatched to the functions subscribed to them, in subscription order. A function may
// subscribe or unsubscribe while an event is dispatched: the subscriptions to call are chosen first, and one
// removed meanwhile is skipped. The manager is held during a dispatch.
class QOR_FRAME_API QorCallbackManager : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // manager, event, the notification dispatched (may be null), the client data of the dispatch, the data
  // given at subscription.
  using Function = std::function<void(QorCallbackManager* manager, const QorString& event,
                                      QorNotification* notification, void* clientData, void* subscriberData)>;

  QorCallbackManager() = default;
  ~QorCallbackManager() override;
  QorCallbackManager(const QorCallbackManager&) = delete;
  QorCallbackManager& operator=(const QorCallbackManager&) = delete;

  // Answers the subscription's handle (never 0), or 0 for an empty event name or function.
  QorCallback AddCallback(const QorString& event, Function function, void* subscriberData = nullptr);
  // Answers the number of subscriptions removed (0 or 1).
  int RemoveCallback(QorCallback handle);
  // Calls every function subscribed to event; answers the number called.
  int DispatchCallbacks(const QorString& event, QorNotification* notification, void* clientData);

 private:
  struct Subscription {
    QorCallback handle;
    QorString event;
    Function function;
    void* data;
  };
  std::vector<Subscription> _subscriptions;
  QorCallback _lastHandle = 0;
};

// A value and its default. Most values stay at their default: the default is kept apart only while the two
// differ, so that a frame of many headers holds each text once.
template <typename T>
class QorDefaultedValue {
 public:
  QorDefaultedValue() = default;
  // Both the value and its default.
  explicit QorDefaultedValue(T value) : _value(std::move(value)) {}
  QorDefaultedValue(const QorDefaultedValue& other)
      : _value(other._value), _default(other._default ? std::make_unique<T>(*other._default) : nullptr) {}
  QorDefaultedValue& operator=(const QorDefaultedValue& other) {
    if (this != &other) *this = QorDefaultedValue(other);
    return *this;
  }
  QorDefaultedValue(QorDefaultedValue&&) noexcept = default;
  QorDefaultedValue& operator=(QorDefaultedValue&&) noexcept = default;

  const T& Get() const { return _value; }
  const T& GetDefault() const { return _default ? *_default : _value; }
  // By value: the text given may be this one's own.
  void Set(T value) {
    if (!_default) {
      if (value == _value) return;
      _default = std::make_unique<T>(std::move(_value));
    }
    _value = std::move(value);
    Settle();
  }
  void SetDefault(T value) {
    if (!_default) {
      if (value == _value) return;
      _default = std::make_unique<T>(std::move(value));
    } else {
      *_default = std::move(value);
    }
    Settle();
  }

 private:
  void Settle() {
    if (_default && _value == *_default) _default.reset();
  }

  T _value;
  // Null while the default is the value.
  std::unique_ptr<T> _default;
};

// The notification dispatched with the frame's customisation events on a header's callback manager; its type
// tells what happened (QorFrameDnDNotification::AcceleratorAnnounced with SetAcceleratorEvent).
class QOR_FRAME_API QorFrameDnDNotification : public QorNotification {
  QOR_DECLARE_CLASS
 public:
  // The accelerator of the header given as client data is announced to its subscribers.
  static constexpr int AcceleratorAnnounced = 14;

  explicit QorFrameDnDNotification(int type = 0) : _type(type) {}
  ~QorFrameDnDNotification() override;

  int GetType() const { return _type; }

 private:
  int _type;
};

// A list of command headers with 1-based positions. A header keeps its position for as long as it is in the
// list; a header taken out leaves its position empty (GetHeader answers null there), so that the positions
// callers hold stay right. Look-ups by identifier go through a hash table keyed by QorHashFrmString.
// Several headers may carry one identifier: the look-up answers the one of lowest position.
//
// The frame keeps two lists: the list of every header (GetCurrentList, QorCommandHeader::GetHeaderFromList)
// and the list of the frame's own headers, those its definition gives without an origin (QorFrmHeaderList).
class QOR_FRAME_API QorCommandHeaderList {
 public:
  QorCommandHeaderList() = default;
  QorCommandHeaderList(const QorCommandHeaderList&) = delete;
  QorCommandHeaderList& operator=(const QorCommandHeaderList&) = delete;

  // The list of every header of the frame; null while it holds none.
  static QorCommandHeaderList* GetCurrentList();

  // The header of identifier id, given hash = QorHashFrmString(id) (another hash finds nothing); position
  // receives its position, 0 when there is none.
  QorCommandHeader* GetHeaderFromKey(const QorString& id, std::uint32_t hash, int& position) const;
  // The header of identifier id. With mode 1, an identifier that a header replaces (see GetHeaderIdOrigin)
  // finds that header too; with mode 0 only the header's own identifier does.
  QorCommandHeader* GetHeader(const QorString& id, int mode) const;
  // The header at a 1-based position; null outside 1..GetCount(1) and where a header was taken out.
  QorCommandHeader* GetHeader(int position) const;
  // With mode 1, the number of positions (the last position); with mode 0, the number of headers present.
  int GetCount(int mode) const;
  // When id is a former identifier of a header, origin receives that header's identifier and the answer is
  // S_OK; otherwise E_FAIL and origin is unchanged.
  HRESULT GetHeaderIdOrigin(const QorString& id, QorString& origin) const;

  // Frame side. Add answers the position given to the header (0 when it is null or in the list already).
  int Add(QorCommandHeader* header);
  // Answers 1 when the header was in the list.
  int Remove(QorCommandHeader* header);
  bool Contains(const QorCommandHeader* header) const;
  // The first position at or after from whose header's accelerator has the key set keys
  // (QorCommandHeader::GetAcceleratorKeys), or 0; an empty set finds nothing. The list keeps a hash of
  // every header's keys side by side, so that the search reads one small array rather than every header.
  int FindAcceleratorKeys(const QorString& keys, int from) const;
  // Frame side: the header's accelerator changed.
  void AcceleratorChanged(const QorCommandHeader* header);
  // Declares former as a former identifier of the header of identifier id.
  void AddFormerIdentifier(const QorString& former, const QorString& id);
  // Forgets every header and former identifier; positions start again from 1. Releases nothing.
  void RemoveAll();
  // Frame reset: releases the frame's reference to every header still listed and empties both lists, whose
  // positions start again from 1.
  static void ReleaseAllHeaders();

 private:
  // One slot of the identifier table: open addressing, linear probing, at most half full. A position of 0
  // marks a free slot, -1 a slot whose header went.
  struct Slot {
    std::uint32_t hash = 0;
    int position = 0;
  };
  void Insert(std::uint32_t hash, int position);
  void Rebuild(std::size_t capacity);
  std::size_t Home(std::uint32_t hash) const { return hash & (_slots.size() - 1); }

  static std::uint32_t AcceleratorHash(const QorCommandHeader* header);

  std::vector<QorCommandHeader*> _headers;
  // By position, the hash of the header's accelerator keys; 0 for none and where a header was taken out.
  std::vector<std::uint32_t> _acceleratorHashes;
  std::vector<Slot> _slots;
  std::size_t _usedSlots = 0;
  std::unordered_map<const QorCommandHeader*, int> _positions;
  std::unordered_map<QorString, QorString> _formerIdentifiers;
  int _present = 0;
};

// The list of the frame's own headers (never null).
QOR_FRAME_API extern QorCommandHeaderList* const QorFrmHeaderList;

// A command of the frame as its menus, toolbars and accelerators present it: its identifier, how it is shown
// (title, icons, accelerator, helps, category, each with the default the definition gave) and what it starts
// (a class of the class-name dictionary, found in a library, created with an argument).
//
// A header made with an identifier enters the frame's list of every header at construction and leaves it at
// destruction; the creator's reference passes to the frame, which releases the headers still listed when it
// is reset (QorClearHeaderRegistry). Releasing that reference takes the header out of the frame for good. A
// header made without identifier (a class that is a command and a header at once) is in no list.
//
// Starting a header's command: see StartCommand. Accelerators changed with SetAccelerator are recorded in
// the settings repository "AfrCommandsAccelerators", titles, user aliases and icons that differ from their
// defaults in "AfrCommandsPresentation"; both are given back to the header when the frame loads it again
// (see docs/headers.md).
class QOR_FRAME_API QorCommandHeader : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // The header's initial availability: 1 available, 0 not (StartCommand then does nothing).
  QorCommandHeader(const QorString& id, const QorString& library, const QorString& className,
                   const QorString& argument, int state);
  // The same with an argument handed to the factory as it is (GetPtrArgument); GetArgument is then empty.
  QorCommandHeader(const QorString& id, const QorString& library, const QorString& className,
                   void* pointerArgument, int state);
  QorCommandHeader();
  ~QorCommandHeader() override;
  QorCommandHeader(const QorCommandHeader&) = delete;
  QorCommandHeader& operator=(const QorCommandHeader&) = delete;

  // The frame's list of every header, by identifier (mode as QorCommandHeaderList::GetHeader) or position.
  static QorCommandHeader* GetHeaderFromList(const QorString& id, int mode);
  static QorCommandHeader* GetHeaderFromList(int position);
  // The number of positions of the frame's list (mode 1) or of headers present (mode 0).
  static int GetHeaderCount(int mode);

  // Event dispatched on a header's callback manager to announce its accelerator (client data: the header).
  static const QorString& SetAcceleratorEvent();

  const QorString& GetID() const { return _id; }
  // The name of the command the header creates; its identifier unless the definition names it otherwise.
  const QorString& GetName() const;
  void SetName(const QorString& name);
  const QorString& GetLibrary() const { return *_library; }
  const QorString& GetClass() const { return *_className; }
  const QorString& GetArgument() const;
  void* GetPtrArgument() const;
  // The workbench or add-in that defines the header; empty for the frame's own headers.
  const QorString& GetOrigin() const { return *_origin; }
  void SetOrigin(const QorString& origin) { _origin = Intern(origin); }

  // Titles start as the identifier until one is given.
  const QorUnicodeString& GetTitle() const { return _title.Get(); }
  void SetTitle(const QorUnicodeString& title);
  const QorUnicodeString& GetDefaultTitle() const { return _title.GetDefault(); }
  void SetDefaultTitle(const QorUnicodeString& title);
  const QorUnicodeString& GetCategory2() const { return *_category; }
  void SetCategory2(const QorUnicodeString& category) { _category = Intern(category); }

  // "QorAfrNull" marks an accelerator taken away from the command.
  const QorUnicodeString& GetAccelerator() const;
  void SetAccelerator(const QorUnicodeString& accelerator);
  // The accelerator's keys as QorAfrAcceleratorManager::GetKeySet gives them, kept with the accelerator so
  // that a search through every header compares bytes only.
  const QorString& GetAcceleratorKeys() const;
  const QorUnicodeString& GetDefaultAccelerator() const;
  void SetDefaultAccelerator(const QorUnicodeString& accelerator);
  // Frame side: from now on the header's accelerator is kept in "AfrCommandsAccelerators" (written by
  // SetAccelerator, removed when it is the default again); the accelerator recorded there, if any, becomes
  // the header's. Headers of the definition and runtime headers keep their accelerators this way.
  void KeepAcceleratorInSettings();

  const QorUnicodeString& GetUserAlias() const;
  void SetUserAlias(const QorUnicodeString& alias);
  const QorUnicodeString& GetDefaultUserAlias() const;
  void SetDefaultUserAlias(const QorUnicodeString& alias);

  // Icon names per state: 0 normal, 2 pressed, 4 focused; empty when none.
  QorString GetIconName(int state = 0) const;
  void SetIconName(const QorString& name, int state = 0);
  QorString GetDefaultIconName(int state = 0) const;
  void SetDefaultIconName(const QorString& name, int state = 0);

  // Frame side: from now on the header's title, user alias and icons are kept in "AfrCommandsPresentation"
  // while they differ from their defaults (the setters write or remove the record); the values recorded
  // there, if any, become the header's. Called once the definition's values are set, so that they count as
  // the defaults.
  void KeepPresentationInSettings();

  // Kept as UTF-8: a help is read when it is shown, not when headers are compared.
  QorUnicodeString GetHelp() const { return QorUnicodeString(_help); }
  void SetHelp(const QorUnicodeString& help) { _help = help.ConvertToUTF8(); }
  const QorUnicodeString& GetDialogLongHelp() const;
  void SetDialogLongHelp(const QorUnicodeString& help);

  // Non-zero when the command is offered to the user.
  int GetVisibility() const { return _visibility; }
  void SetVisibility(int visibility) { _visibility = visibility; }

  // The number of buttons and menu entries that show the command; kept by whoever shows it.
  int NbRep() const { return _representations; }
  void AddRep() { ++_representations; }
  void RemoveRep() {
    if (_representations > 0) --_representations;
  }

  bool IsAvailable() const { return _available; }
  void BecomeAvailable() { _available = true; }
  void BecomeUnavailable() { _available = false; }

  // Creates the header's command through the class-name dictionary (QorCreateExternalObject with the
  // class, the library and the argument: GetPtrArgument when there is one, else a pointer to the header's
  // argument string). A command left without father is held by the header until it ends (its state
  // Ended) or is destroyed; a command its factory gave a father belongs to that father. An object that is no
  // command has done its work in its factory and is released at once. Answers S_OK when the command was
  // created; E_FAIL when the header is unavailable, has no class or the creation failed.
  virtual HRESULT StartCommand();
  // 1 while a command started from the header is running (neither ended nor destroyed), else 0.
  int GetCmdState();

  // The header's callback manager, made on first use.
  QorCallbackManager* GetCallbackManager();

  // Where the header's texts come from: the name of its class at level 0, of its bases at the levels
  // below, empty past the root.
  virtual QorString GetResourceFile(int level) const;
  // The framework that defines the header.
  virtual QorString GetFW() const;

 private:
  void Register();
  void ReleaseEndedCommands();
  void RecordTitle();
  void RecordUserAlias();
  void RecordIcon(int state);
  void UpdateAcceleratorKeys();
  struct Icon;
  Icon* FindIcon(int state);
  const Icon* FindIcon(int state) const;
  Icon& IconOf(int state);

  // An icon state the header was given: its name, and its default once the definition gave one. Icon names
  // are few in a frame: they are pooled.
  struct Icon {
    int state;
    bool hasDefault;
    QorDefaultedValue<const QorString*> name;
  };

  // Texts that many headers share (library, class, origin, category) are kept once per process, in a pool
  // that is never emptied: a header holds the address of its copy.
  static const QorString* Intern(const QorString& text);
  static const QorUnicodeString* Intern(const QorUnicodeString& text);
  // What few headers have (a name or an argument of their own, a pointer argument, a user alias, a long
  // help, running commands, a callback manager) is kept apart, made on first use.
  struct Rare;
  Rare& RareMembers();

  // Most headers have no accelerator: its text, default and keys are made when one is given.
  struct Accelerator;
  Accelerator& AcceleratorMembers();

  // The members the Commands page's passes read come first, from the identifier to the title, so that a
  // pass over many headers reads few cache lines of each: identifier, category, class, the rare members
  // (long help), visibility, representations, accelerator and title.
  QorString _id;
  const QorUnicodeString* _category = Intern(QorUnicodeString());
  const QorString* _className = Intern(QorString());
  Rare* _rare = nullptr;
  int _visibility = 1;
  int _representations = 0;
  bool _available = true;
  bool _keepsAccelerator = false;
  bool _keepsPresentation = false;
  Accelerator* _accelerator = nullptr;
  QorDefaultedValue<QorUnicodeString> _title;
  const QorString* _library = _className;
  const QorString* _origin = _className;
  std::vector<Icon> _icons;
  QorString _help;
};

// A header whose command toggles a setting on and off: starting it flips its check state, then starts its
// command when it names a class.
class QOR_FRAME_API QorCheckHeader : public QorCommandHeader {
  QOR_DECLARE_CLASS
 public:
  QorCheckHeader(const QorString& id, const QorString& library, const QorString& className,
                 const QorString& argument, int state);
  ~QorCheckHeader() override;

  // Non-zero while the toggle is on.
  int GetCheckState() const { return _checked; }
  void SetCheckState(int checked) { _checked = checked ? 1 : 0; }

  HRESULT StartCommand() override;

 private:
  int _checked = 0;
};

// Headers of the selection filter: one per selection type and one per selection mode.
class QOR_FRAME_API QorAfrSelectionTypeHeader : public QorCommandHeader {
  QOR_DECLARE_CLASS
 public:
  using QorCommandHeader::QorCommandHeader;
  ~QorAfrSelectionTypeHeader() override;
};

class QOR_FRAME_API QorAfrSelectionModeHeader : public QorCommandHeader {
  QOR_DECLARE_CLASS
 public:
  using QorCommandHeader::QorCommandHeader;
  ~QorAfrSelectionModeHeader() override;
};

// A header the user made while the frame runs (a user command, a macro): the first string names the library,
// the second the command class. Its definition is recorded as a QorHeaderAttributes in the frame's chain of
// user headers, so that the frame can make it again in a later run.
class QOR_FRAME_API QorRuntimeHeader : public QorCommandHeader {
  QOR_DECLARE_CLASS
 public:
  // The argument's text is copied (a null argument gives an empty one).
  QorRuntimeHeader(const QorString& id, const QorString& library, const QorString& className,
                   const QorString* argument, int state);
  QorRuntimeHeader(const QorString& id, const QorString& library, const QorString& className,
                   const QorString& argument, int state);
  ~QorRuntimeHeader() override;
};

// The record of one user header: what is needed to make its runtime header again. Records form a singly
// linked chain (l_QorApplicationFrame::GetUserHeaders). A record holds the reference of its next one:
// SetNext takes over the caller's reference to the record given and does not release the record it
// replaces (the caller takes that one over); releasing the last reference of a record releases its next.
class QOR_FRAME_API QorHeaderAttributes : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorHeaderAttributes(const QorString& id, const QorString& library, const QorString& className,
                      const QorString& argument, const QorUnicodeString& category,
                      const QorUnicodeString& title);
  ~QorHeaderAttributes() override;
  QorHeaderAttributes(const QorHeaderAttributes&) = delete;
  QorHeaderAttributes& operator=(const QorHeaderAttributes&) = delete;

  const QorString& GetID() const { return _id; }
  const QorString& GetLibrary() const { return _library; }
  const QorString& GetClass() const { return _className; }
  const QorString& GetArgument() const { return _argument; }
  const QorUnicodeString& GetCategory() const { return _category; }
  const QorUnicodeString& GetTitle() const { return _title; }

  QorHeaderAttributes* GetNext() const { return _next; }
  void SetNext(QorHeaderAttributes* next) { _next = next; }

 private:
  QorString _id;
  QorString _library;
  QorString _className;
  QorString _argument;
  QorUnicodeString _category;
  QorUnicodeString _title;
  QorHeaderAttributes* _next = nullptr;
};

// Makes the runtime header of every record of the chain whose identifier has no header yet (title, category
// and argument from the record). Answers the number of headers made.
QOR_FRAME_API int QorCreateUserHeaders(const QorHeaderAttributes* chain);

// Settings repositories keep a chain of records as one object of class "QorHeaderAttributes" (the head): the
// frame writes l_QorApplicationFrame::GetUserHeaders() under "FrameCommands" with WriteSetting(key, head).
// This registers the writer and reader of the class; S_OK, or S_FALSE when they are registered already.
// Building a frame from its definition registers them too.
QOR_FRAME_API HRESULT QorRegisterHeaderAttributesSerializer();

// Start-up: reads the chain of records under "FrameCommands" of repository and makes their runtime headers
// (QorCreateUserHeaders). chain receives the head (one reference, the caller's: the frame keeps it with
// SetUserHeaders), or null. Answers S_OK, S_FALSE when the repository holds no chain, or the read's failure
// (reported with QorReportError; the stored value is left as it is). Records that cannot be used (no
// identifier, a value of the wrong type) are left out and reported.
QOR_FRAME_API HRESULT QorRestoreUserHeaders(QorSettingRepository* repository, QorHeaderAttributes*& chain);
