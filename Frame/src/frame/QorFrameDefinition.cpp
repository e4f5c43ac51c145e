/*
 * Turns a JSON definition into the one application frame of the process. CreateFromDefinitionFile
 * reads the text and passes it to CreateFromDefinitionText, which parses it, lets a
 * QorFrameBuilder build the frame and then publish it. Build reports the first problem as text, an
 * empty string meaning success, and fills process-wide registries as well as its own unpublished
 * frame; after a refusal by Build, QorResetFrameState clears those registries. Publish may run
 * only after a successful Build, because it gives the builder's frame away.
 */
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
#include "QorDefinitionParser.h"
#include "QorDiagnostics.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"
#include "QorSystem.h"
#include "QorTreeSerialization.h"

namespace {

using Json = nlohmann::json;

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
  // The headers were read by headers while the definition was parsed.
  QorString Build(const QorParsedDefinition& parsed, QorHeaderDefinitionReader& headers) {
    // The order matters: ReadSections asks for the root-container switch that ReadSwitches sets,
    // and ReadCurrentWorkshop looks among the workshops that ReadWorkshops has linked to the
    // frame.
    const Json& definition = parsed.rest;
    if (!definition.is_object()) return "definition: not an object";
    if (QorString problem = CheckTopLevel(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadSwitches(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadRecordLevels(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = headers.Load(); !problem.IsEmpty()) return problem;
    // The smart pointer holds the frame until Publish detaches it, so a return with a problem
    // further down drops the frame together with the builder.
    _frame = QorAdopt(new l_QorApplicationFrame);
    if (QorString problem = ReadFrame(definition); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadSections(parsed); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadWorkshops(parsed); !problem.IsEmpty()) return problem;
    if (QorString problem = ReadCurrentWorkshop(); !problem.IsEmpty()) return problem;
    return QorLoadWorkbenchDefinitions(definition, parsed.workshops ? &parsed.workshops->value : nullptr);
  }

  // Makes the frame the frame of the process, lets the caller load its modules, applies what earlier runs
  // saved and enters the context.
  void Publish(const std::function<void()>& beforeSavedContent) {
    l_QorApplicationFrame* frame = _frame.Detach();
    l_QorApplicationFrame::Install(frame);
    // The global name changes only here, so a refused definition does not touch it.
    saveFileBaseName = _saveFileBaseName;
    if (beforeSavedContent) beforeSavedContent();
    QorApplySavedCustomization(*frame);
    // The flags read here take the definition's "balloons" as the default, so this has to follow
    // ReadFrame's value and may replace it with the user's.
    QorApplyGeneralSettings(*frame);
    // The workshops are the siblings that follow the frame; the cast passes over nodes of other
    // types.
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

  // An unknown member refuses the whole definition, so a misspelt one is reported instead of
  // ignored: "section" answers "section: unknown member of the definition".
  QorString CheckTopLevel(const Json& definition) {
    static const std::unordered_set<std::string> keys{"frame",       "switches", "recordLevels",
                                                      "workshops",   "sections", "headers",
                                                      "workbenches", "apps",     "favourites"};
    for (const auto& [key, value] : definition.items())
      if (!keys.contains(key)) return Problem(key, "unknown member of the definition");
    return {};
  }

  // A missing member leaves value as the caller set it, which is how defaults work here. A member
  // that is present must be a JSON boolean: 0, 1 and null are refused. The lookup follows contains
  // because [] on a const object needs an existing key.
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
  // Also makes sure that object is an object, which the member lookups after it rely on.
  static QorString CheckKeys(const Json& object, const std::string& where,
                             const std::unordered_set<std::string>& keys) {
    if (!object.is_object()) return Problem(where, "not an object");
    for (const auto& [key, value] : object.items())
      if (!keys.contains(key)) return Problem(where + "." + key, "unknown member");
    return {};
  }

  // Checks the whole group before it sets anything, since the setters act on the process and not
  // on the builder's frame. Without "switches" no setter is called; with it, members left out are
  // set to their defaults.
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
      // The range is tested as long long before the value is narrowed: 4294967297 would otherwise
      // become 1 as an int and pass. A number written as 1.0 is not an integer and is refused.
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 2)
        return Problem("switches.productSignature", "not 0, 1 or 2");
      signature = value.get<int>();
    }
    // -1 lies outside the accepted 0 to 1000 and stands for a stage the definition does not give.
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
      // Two passes, so that a bad value late in the list does not leave the earlier features set.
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
    // As with the features, the levels are set only once the type of each has been checked.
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
    // The file name starts from the builder's default, so a definition without one goes through
    // the same checks below with "FrameConfig".
    std::string title, releaseName, fileName = _saveFileBaseName.str();
    bool balloons = true, advanced = false;
    // The braces run the six reads from left to right before the loop starts, so the first problem
    // in this order is the one reported. The frame itself is not touched until they have all
    // passed.
    for (QorString problem :
         {ReadString(frame, "frame", "title", title), ReadString(frame, "frame", "releaseName", releaseName),
          ReadBool(frame, "frame", "balloons", balloons), ReadBool(frame, "frame", "advanced", advanced),
          ReadString(frame, "frame", "currentWorkshop", _currentWorkshop),
          ReadString(frame, "frame", "saveFileBaseName", fileName)})
      if (!problem.IsEmpty()) return problem;
    // The length counts UTF-8 bytes, not characters: an accented letter such as é takes two. It is
    // tested ahead of the general name check so that the message can give both sizes.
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
  QorString ReadSections(const QorParsedDefinition& parsed) {
    // The root is made even when the definition has no "sections".
    QorCmdContainer* root = nullptr;
    if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated()) {
      root = new QorCmdContainer("AfrActionBarCtn");
      root->SetTitle("Action bar");
      _frame->AddChild(root);
    }
    if (!parsed.sections) return {};
    if (parsed.sections->value.GetKind() != QorSettingTree::List) return Problem("sections", "not an array");
    const std::vector<QorParsedDefinition::MenuBar>& menuBars = parsed.menuBars;
    // Checked before the tree is read, while there are no nodes to release yet.
    for (std::size_t i = 0; i < menuBars.size(); ++i)
      if (menuBars[i] == QorParsedDefinition::NotAFlag)
        return Problem("sections[" + std::to_string(i) + "].menuBar", "not true or false");
    QorString problem;
    QorCmdAccess* first = ReadList(*parsed.sections, "sections", nullptr, "children", problem);
    if (!problem.IsEmpty()) return problem;
    // The chains are built with their last node in hand: a definition may have a thousand sections.
    QorCmdAccess* frameLast = _frame->GetChild();
    QorCmdAccess* rootLast = nullptr;
    std::size_t index = 0;
    for (QorCmdAccess* node = first; node; ++index) {
      // The next node is kept and the link cut first, because neighbours may end in different
      // chains; a node still linked would pull the rest of the list along.
      QorCmdAccess* next = node->GetNext();
      node->SetNext(nullptr);
      // Nodes already placed belong to the frame's tree; this one and those after it are in no
      // tree and have to be released here.
      if (root && node->GetName() == root->GetName()) {
        node->Release();
        QorReleaseCmdChain(next);
        return Problem("sections[" + std::to_string(index) + "].name",
                       "\"AfrActionBarCtn\" is the frame's own");
      }
      bool inActionBar = root && node->GetRepresentationType().SearchSubString("ActionBar") >= 0 &&
                         node->GetRepresentationType() != "AfrActionPadSection";
      // index walks the flags in step with the nodes, so the chain must keep one node for each
      // element of "sections", in the same order.
      if (menuBars[index] == QorParsedDefinition::IsMenuBar)
        _frame->SetFrameMenu(dynamic_cast<QorCmdContainer*>(node));
      QorCmdContainer* level = inActionBar ? root : _frame.get();
      // A reference, so that the assignment below moves the end of the chain that was chosen.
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

  QorString ReadWorkshops(const QorParsedDefinition& parsed) {
    QorCmdAccess* workshops = nullptr;
    if (parsed.workshops) {
      QorString problem;
      workshops = ReadList(*parsed.workshops, "workshops", "workshop", "sections", problem);
      if (!problem.IsEmpty()) return problem;
    }
    std::size_t index = 0;
    // The static cast relies on ReadList having been asked for the kind "workshop". The chain is
    // not linked to the frame yet, so a refusal releases it from its head.
    for (QorCmdAccess* node = workshops; node; node = node->GetNext(), ++index) {
      auto* workshop = static_cast<QorCmdWorkshop*>(node);
      const QorString initial = workshop->GetInitialWorkbenchName();
      if (!initial.IsEmpty() && !workshop->GetWorkbench(initial)) {
        QorReleaseCmdChain(workshops);
        return Problem("workshops[" + std::to_string(index) + "].initialWorkbench",
                       "no workbench \"" + initial.str() + "\"");
      }
    }
    // The global workshop comes first after the frame; the definition may give it content.
    QorCmdAccess* global = nullptr;
    for (QorCmdAccess* node = workshops; node; node = node->GetNext())
      if (node->GetName() == "Global") global = node;
    // Without a "Global" in the definition one is made, even when there are no workshops at all.
    // One found further down is moved to the front: A, B, Global, C becomes Global, A, B, C.
    if (!global) {
      global = new QorCmdWorkshop("Global");
      global->SetNext(workshops);
    } else if (global != workshops) {
      // Global is in the chain and not at its head, so this loop meets it before the end.
      QorCmdAccess* previous = workshops;
      while (previous->GetNext() != global) previous = previous->GetNext();
      previous->SetNext(global->GetNext());
      global->SetNext(workshops);
    }
    _frame->SetNext(global);
    return {};
  }

  // An empty name means that the definition asks for no particular workshop, and it passes.
  QorString ReadCurrentWorkshop() {
    if (_currentWorkshop.empty() || _frame->GetWorkshop(QorString(_currentWorkshop))) return {};
    return Problem("frame.currentWorkshop", "no workshop \"" + _currentWorkshop + "\"");
  }

  // Callers must test problem, not the returned pointer, to learn whether the read failed. A tree
  // cut at the depth limit is refused, since building it would silently lose the lower levels.
  static QorCmdAccess* ReadList(const QorDefinitionTree& list, const std::string& where, const char* kind,
                                const char* contextChildren, QorString& problem) {
    if (list.tooDeep) {
      problem = Problem(where, "nested deeper than " + std::to_string(QorSettingTree::MaxDepth) + " levels");
      return nullptr;
    }
    QorTreeReadOptions options;
    options.contextChildren = contextChildren;
    return QorReadCmdList(list.value, where, options, kind, problem);
  }


  QorSmartPtr<l_QorApplicationFrame> _frame;
  std::string _currentWorkshop;
  // Kept here until Publish copies it to the global name.
  QorString _saveFileBaseName = "FrameConfig";
};

// Clears state that outlives a builder. The toolbar places are only forgotten in memory: the next
// palette that asks reads them from the settings again.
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
  // Tested before parsing, so that a second call cannot disturb or reset the registries the
  // existing frame uses.
  if (GetFrame()) return refuse("a frame exists already");
  QorParsedDefinition parsed;
  QorHeaderDefinitionReader headers;
  if (QorString problem = QorParseDefinition(text.str(), headers, parsed); !problem.IsEmpty())
    return refuse(problem);
  QorFrameBuilder builder;
  QorString problem = builder.Build(parsed, headers);
  if (!problem.IsEmpty()) {
    QorResetFrameState();
    return refuse(problem);
  }
  // Frees the parsed trees before modules and saved settings are loaded; Publish needs only what
  // the builder kept.
  parsed = QorParsedDefinition();
  builder.Publish(beforeSavedContent);
  ReturnFreedMemory();
  return S_OK;
}

HRESULT l_QorApplicationFrame::CreateFromDefinitionFile(const QorString& path, QorString* error,
                                                        const std::function<void()>& beforeSavedContent) {
  std::error_code failure;
  std::ifstream file;
  // A directory or a missing path leaves the stream closed.
  if (std::filesystem::is_regular_file(path.str(), failure)) file.open(path.str(), std::ios::binary);
  // Read in one piece into the text handed on: a large definition is not copied on the way.
  std::string text;
  const auto size = file ? std::filesystem::file_size(path.str(), failure) : 0;
  if (file && !failure) {
    text.resize(static_cast<std::size_t>(size));
    file.read(text.data(), static_cast<std::streamsize>(size));
    // Keeps the bytes really read, in case the file became shorter after its size was taken.
    text.resize(static_cast<std::size_t>(file.gcount()));
  }
  // is_open is needed because a stream that was never opened is not in a failed state. A short
  // read sets the fail bit but not bad, so it is accepted.
  if (!file.is_open() || file.bad() || failure) {
    if (error) *error = path + ": cannot be read";
    return E_FAIL;
  }
  HRESULT result = CreateFromDefinitionText(QorString(std::move(text)), error, beforeSavedContent);
  if (FAILED(result) && error) *error = path + ": " + *error;
  return result;
}
