#include <filesystem>
#include <fstream>
#include <unordered_set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "QorAfrAccessServices.h"
#include "QorAfrFeatures.h"
#include "QorApplicationFrame.h"
#include "QorApplicationFrameSettings.h"
#include "QorDefinitionLoaders.h"
#include "QorDiagnostics.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"
#include "QorSystem.h"
#include "QorTreeSerialization.h"

namespace {

using Json = nlohmann::json;

// Deeper values than settings can keep are refused: a definition is a tree of a few levels.
constexpr int MaxNesting = QorSettingTree::MaxDepth;

bool ToSettingTree(const Json& value, int depth, QorSettingTree& tree) {
  if (depth > MaxNesting) return false;
  switch (value.type()) {
    case Json::value_t::boolean:
      tree = QorSettingTree(value.get<bool>() ? 1 : 0);
      return true;
    case Json::value_t::number_integer:
      tree = QorSettingTree(value.get<long long>());
      return true;
    case Json::value_t::number_unsigned:
      tree = QorSettingTree(static_cast<long long>(value.get<unsigned long long>()));
      return true;
    case Json::value_t::number_float:
      tree = QorSettingTree(value.get<double>());
      return true;
    case Json::value_t::string:
      tree = QorSettingTree(QorString(value.get<std::string>()));
      return true;
    case Json::value_t::array:
      tree = QorSettingTree::MakeList();
      for (const Json& item : value)
        if (!ToSettingTree(item, depth + 1, tree.Append(QorSettingTree()))) return false;
      return true;
    case Json::value_t::object:
      tree = QorSettingTree::MakeMap();
      for (const auto& [name, member] : value.items())
        if (!ToSettingTree(member, depth + 1, tree.Set(QorString(name), QorSettingTree()))) return false;
      return true;
    default:
      tree = QorSettingTree();
      return true;
  }
}

// "line 3, column 14" of a byte offset in text.
std::string PlaceOf(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's callback that hands the elements of the top-level "headers" array to the reader and keeps
// them out of the parsed document; everything else is kept.
Json::parser_callback_t HeadersOutOfTheDocument(QorHeaderDefinitionReader& headers) {
  return [&headers, inHeaders = false, key = std::string()](int depth, Json::parse_event_t event,
                                                            Json& parsed) mutable {
    if (depth == 1 && event == Json::parse_event_t::key) {
      key = parsed.get<std::string>();
      if (key == "headers") headers.Restart();
    } else if (depth == 1 && event == Json::parse_event_t::array_start) {
      inHeaders = key == "headers";
      if (inHeaders) headers.Begin();
    } else if (depth == 1 && event == Json::parse_event_t::array_end) {
      inHeaders = false;
    } else if (inHeaders && depth == 2 &&
               (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end ||
                event == Json::parse_event_t::value)) {
      headers.Take(parsed);
      return false;
    }
    return true;
  };
}

// The parsed document and the saved settings read at start-up leave many small blocks free that the
// allocator would otherwise keep resident for the whole run: whole free pages go back to the system.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

// Builds a frame from a parsed definition. Every check happens before the frame is published, so that a
// refused definition leaves nothing behind.
class QorFrameBuilder {
 public:
  // The headers come from headers when it read them while the definition was parsed.
  QorString Build(const Json& definition, QorHeaderDefinitionReader& headers) {
    if (!definition.is_object()) return "definition: not an object";
    if (QorString problem = CheckTopLevel(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadSwitches(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadRecordLevels(definition); !problem.IsEmpty()) return problem;
    if (headers.Began()) {
      if (QorString problem = headers.Load(); !problem.IsEmpty()) return problem;
    } else if (definition.contains("headers")) {
      if (QorString problem = QorLoadHeaderDefinitions(definition["headers"], "headers"); !problem.IsEmpty())
        return problem;
    }
    _frame = QorAdopt(new l_QorApplicationFrame);
    if (QorString problem = ReadFrame(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadSections(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadWorkshops(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadCurrentWorkshop(); !problem.IsEmpty()) return problem;
    return QorLoadWorkbenchDefinitions(definition);
  }

  // Makes the frame the frame of the process, lets the caller load its modules, applies what earlier runs
  // saved and enters the context.
  void Publish(const std::function<void()>& beforeSavedContent) {
    l_QorApplicationFrame* frame = _frame.Detach();
    l_QorApplicationFrame::Install(frame);
    saveFileBaseName = _saveFileBaseName;
    if (beforeSavedContent) beforeSavedContent();
    QorApplySavedCustomization(*frame);
    QorApplyGeneralSettings(*frame);
    for (QorCmdAccess* node = frame->GetNext(); node; node = node->GetNext())
      if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node)) workshop->SetInitialWorkbench();
    frame->SetCurrentWorkshop(frame->GetWorkshop(_currentWorkshop));
    frame->EnterGlobalSections();
    QorRunFrameStartFunctions();
  }

 private:
  static QorString Problem(const std::string& where, const std::string& problem) {
    return QorString(where + ": " + problem);
  }

  QorString CheckTopLevel(const Json& definition) {
    static const std::unordered_set<std::string> keys{"frame",       "switches", "recordLevels",
                                                      "workshops",   "sections", "headers",
                                                      "workbenches", "apps",     "favourites"};
    for (const auto& [key, value] : definition.items())
      if (!keys.contains(key)) return Problem(key, "unknown member of the definition");
    return {};
  }

  static QorString ReadBool(const Json& object, const std::string& where, const char* key, bool& value) {
    if (!object.contains(key)) return {};
    if (!object[key].is_boolean()) return Problem(where + "." + key, "not true or false");
    value = object[key].get<bool>();
    return {};
  }
  static QorString ReadString(const Json& object, const std::string& where, const char* key,
                              std::string& value) {
    if (!object.contains(key)) return {};
    if (!object[key].is_string()) return Problem(where + "." + key, "not a string");
    value = object[key].get<std::string>();
    return {};
  }
  static QorString CheckKeys(const Json& object, const std::string& where,
                             const std::unordered_set<std::string>& keys) {
    if (!object.is_object()) return Problem(where, "not an object");
    for (const auto& [key, value] : object.items())
      if (!keys.contains(key)) return Problem(where + "." + key, "unknown member");
    return {};
  }

  QorString ReadSwitches(const Json& definition) {
    if (!definition.contains("switches")) return {};
    const Json& switches = definition["switches"];
    if (QorString problem = CheckKeys(switches, "switches",
                                      {"actionBarNoVersionning", "actionBarRootContainer", "productSignature",
                                       "features", "developmentStage"});
        !problem.IsEmpty())
      return problem;
    bool noVersionning = false, rootContainer = false;
    if (QorString problem = ReadBool(switches, "switches", "actionBarNoVersionning", noVersionning);
        !problem.IsEmpty())
      return problem;
    if (QorString problem = ReadBool(switches, "switches", "actionBarRootContainer", rootContainer);
        !problem.IsEmpty())
      return problem;
    int signature = 0;
    if (switches.contains("productSignature")) {
      const Json& value = switches["productSignature"];
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 2)
        return Problem("switches.productSignature", "not 0, 1 or 2");
      signature = value.get<int>();
    }
    int stage = -1;
    if (switches.contains("developmentStage")) {
      const Json& value = switches["developmentStage"];
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000)
        return Problem("switches.developmentStage", "not an integer from 0 to 1000");
      stage = value.get<int>();
    }
    if (switches.contains("features")) {
      const Json& features = switches["features"];
      if (!features.is_object()) return Problem("switches.features", "not an object");
      for (const auto& [name, value] : features.items())
        if (!value.is_boolean()) return Problem("switches.features." + name, "not true or false");
      for (const auto& [name, value] : features.items())
        QorAfrSetFeature(name.c_str(), value.get<bool>() ? 1 : 0);
    }
    QorSYPProject_ActionBar_V3_NoVersionning::SetActiveValue(noVersionning);
    QorAfrAccessServices::SetActionBarProtoOneRootCtnActivated(rootContainer);
    QorAfrSetProductSignature(signature);
    QorAfrSetDevelopmentStage(stage);
    return {};
  }

  QorString ReadRecordLevels(const Json& definition) {
    if (!definition.contains("recordLevels")) return {};
    const Json& levels = definition["recordLevels"];
    if (!levels.is_object()) return Problem("recordLevels", "not an object");
    for (const auto& [name, value] : levels.items())
      if (!value.is_number_integer()) return Problem("recordLevels." + name, "not an integer");
    for (const auto& [name, value] : levels.items()) QorSetRecordLevel(name.c_str(), value.get<int>());
    return {};
  }

  QorString ReadFrame(const Json& definition) {
    if (!definition.contains("frame")) return {};
    const Json& frame = definition["frame"];
    if (QorString problem = CheckKeys(
            frame, "frame",
            {"title", "releaseName", "balloons", "currentWorkshop", "saveFileBaseName", "advanced"});
        !problem.IsEmpty())
      return problem;
    std::string title, releaseName, fileName = _saveFileBaseName.str();
    bool balloons = true, advanced = false;
    for (QorString problem :
         {ReadString(frame, "frame", "title", title), ReadString(frame, "frame", "releaseName", releaseName),
          ReadBool(frame, "frame", "balloons", balloons), ReadBool(frame, "frame", "advanced", advanced),
          ReadString(frame, "frame", "currentWorkshop", _currentWorkshop),
          ReadString(frame, "frame", "saveFileBaseName", fileName)})
      if (!problem.IsEmpty()) return problem;
    if (fileName.size() > static_cast<std::size_t>(QorSettingRepository::MaxNameLength))
      return Problem("frame.saveFileBaseName", std::to_string(fileName.size()) +
                                                   " bytes: a settings repository name has at most " +
                                                   std::to_string(QorSettingRepository::MaxNameLength));
    if (!QorSettingRepository::IsValidName(QorString(fileName)))
      return Problem("frame.saveFileBaseName", "\"" + fileName + "\" cannot name a settings repository");
    _frame->SetTitle(QorUnicodeString(QorString(title)));
    _frame->SetReleaseName(QorUnicodeString(QorString(releaseName)));
    // The definition's value is the default: only the user's choice is recorded.
    _frame->_balloons = balloons ? 1 : 0;
    _frame->SetAdvanced(advanced);
    _saveFileBaseName = QorString(fileName);
    return {};
  }

  // The global sections. With the action-bar root container, the action-bar sections go below it; the
  // action-pad sections and the others stay directly under the frame.
  QorString ReadSections(const Json& definition) {
    QorCmdContainer* root = nullptr;
    if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated()) {
      root = new QorCmdContainer("AfrActionBarCtn");
      root->SetTitle("Action bar");
      _frame->AddChild(root);
    }
    if (!definition.contains("sections")) return {};
    Json sections = definition["sections"];
    if (!sections.is_array()) return Problem("sections", "not an array");
    std::vector<bool> menuBars;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      bool menuBar = false;
      std::string where = "sections[" + std::to_string(i) + "]";
      if (sections[i].is_object()) {
        if (QorString problem = ReadBool(sections[i], where, "menuBar", menuBar); !problem.IsEmpty())
          return problem;
        sections[i].erase("menuBar");
      }
      menuBars.push_back(menuBar);
    }
    QorString problem;
    QorCmdAccess* first = ReadList(sections, "sections", nullptr, "children", problem);
    if (!problem.IsEmpty()) return problem;
    // The chains are built with their last node in hand: a definition may have a thousand sections.
    QorCmdAccess* frameLast = _frame->GetChild();
    QorCmdAccess* rootLast = nullptr;
    std::size_t index = 0;
    for (QorCmdAccess* node = first; node; ++index) {
      QorCmdAccess* next = node->GetNext();
      node->SetNext(nullptr);
      if (root && node->GetName() == root->GetName()) {
        node->Release();
        ReleaseEach(next);
        return Problem("sections[" + std::to_string(index) + "].name",
                       "\"AfrActionBarCtn\" is the frame's own");
      }
      bool inActionBar = root && node->GetRepresentationType().SearchSubString("ActionBar") >= 0 &&
                         node->GetRepresentationType() != "AfrActionPadSection";
      if (menuBars[index]) _frame->SetFrameMenu(dynamic_cast<QorCmdContainer*>(node));
      QorCmdContainer* level = inActionBar ? root : _frame.get();
      QorCmdAccess*& last = inActionBar ? rootLast : frameLast;
      if (last)
        last->SetNext(node);
      else
        level->SetChild(node);
      last = node;
      node = next;
    }
    return {};
  }

  QorString ReadWorkshops(const Json& definition) {
    QorCmdAccess* workshops = nullptr;
    if (definition.contains("workshops")) {
      QorString problem;
      workshops = ReadList(definition["workshops"], "workshops", "workshop", "sections", problem);
      if (!problem.IsEmpty()) return problem;
    }
    std::size_t index = 0;
    for (QorCmdAccess* node = workshops; node; node = node->GetNext(), ++index) {
      auto* workshop = static_cast<QorCmdWorkshop*>(node);
      const QorString initial = workshop->GetInitialWorkbenchName();
      if (!initial.IsEmpty() && !workshop->GetWorkbench(initial)) {
        ReleaseEach(workshops);
        return Problem("workshops[" + std::to_string(index) + "].initialWorkbench",
                       "no workbench \"" + initial.str() + "\"");
      }
    }
    // The global workshop comes first after the frame; the definition may give it content.
    QorCmdAccess* global = nullptr;
    for (QorCmdAccess* node = workshops; node; node = node->GetNext())
      if (node->GetName() == "Global") global = node;
    if (!global) {
      global = new QorCmdWorkshop("Global");
      global->SetNext(workshops);
    } else if (global != workshops) {
      QorCmdAccess* previous = workshops;
      while (previous->GetNext() != global) previous = previous->GetNext();
      previous->SetNext(global->GetNext());
      global->SetNext(workshops);
    }
    _frame->SetNext(global);
    return {};
  }

  QorString ReadCurrentWorkshop() {
    if (_currentWorkshop.empty() || _frame->GetWorkshop(QorString(_currentWorkshop))) return {};
    return Problem("frame.currentWorkshop", "no workshop \"" + _currentWorkshop + "\"");
  }

  static QorCmdAccess* ReadList(const Json& list, const std::string& where, const char* kind,
                                const char* contextChildren, QorString& problem) {
    QorSettingTree tree;
    if (!ToSettingTree(list, 1, tree)) {
      problem = Problem(where, "nested deeper than " + std::to_string(MaxNesting) + " levels");
      return nullptr;
    }
    QorTreeReadOptions options;
    options.contextChildren = contextChildren;
    return QorReadCmdList(tree, where, options, kind, problem);
  }

  static void ReleaseEach(QorCmdAccess* node) {
    while (node) {
      QorCmdAccess* next = node->GetNext();
      node->SetNext(nullptr);
      node->Release();
      node = next;
    }
  }

  QorSmartPtr<l_QorApplicationFrame> _frame;
  std::string _currentWorkshop;
  QorString _saveFileBaseName = "FrameConfig";
};

void QorResetFrameState() {
  QorClearHeaderRegistry();
  QorClearWorkbenchRegistry();
  QorAfrResetFeatures();
  QorClearRecordLevels();
  QorPalette::ForgetPlaces();
}

HRESULT l_QorApplicationFrame::CreateFromDefinitionText(const QorString& text, QorString* error,
                                                        const std::function<void()>& beforeSavedContent) {
  auto refuse = [error](const QorString& problem) {
    if (error) *error = problem;
    return E_FAIL;
  };
  if (error) *error = QorString();
  if (GetFrame()) return refuse("a frame exists already");
  Json definition;
  QorHeaderDefinitionReader headers;
  try {
    definition = Json::parse(text.str(), HeadersOutOfTheDocument(headers));
  } catch (const Json::parse_error& failure) {
    return refuse(
        QorString("definition: not JSON at " + PlaceOf(text.str(), failure.byte > 0 ? failure.byte - 1 : 0)));
  } catch (const Json::exception& failure) {
    // A number too large for any type, for instance. The library's own tag ("[json.exception...] ") goes.
    std::string what = failure.what();
    std::size_t tag = what.find("] ");
    return refuse(QorString("definition: " + (tag == std::string::npos ? what : what.substr(tag + 2))));
  }
  QorFrameBuilder builder;
  QorString problem = builder.Build(definition, headers);
  if (!problem.IsEmpty()) {
    QorResetFrameState();
    return refuse(problem);
  }
  definition = Json();
  builder.Publish(beforeSavedContent);
  ReturnFreedMemory();
  return S_OK;
}

HRESULT l_QorApplicationFrame::CreateFromDefinitionFile(const QorString& path, QorString* error,
                                                        const std::function<void()>& beforeSavedContent) {
  std::error_code failure;
  std::ifstream file;
  if (std::filesystem::is_regular_file(path.str(), failure)) file.open(path.str(), std::ios::binary);
  // Read in one piece into the text handed on: a large definition is not copied on the way.
  std::string text;
  const auto size = file ? std::filesystem::file_size(path.str(), failure) : 0;
  if (file && !failure) {
    text.resize(static_cast<std::size_t>(size));
    file.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(file.gcount()));
  }
  if (!file.is_open() || file.bad() || failure) {
    if (error) *error = path + ": cannot be read";
    return E_FAIL;
  }
  HRESULT result = CreateFromDefinitionText(QorString(std::move(text)), error, beforeSavedContent);
  if (FAILED(result) && error) *error = path + ": " + *error;
  return result;
}
