// Commands of the declarative views: open a view template, look at its objects, set their properties, and
// hear the events they send (docs/model-views.md).

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>

#include "QorAfrModelView.h"
#include "QorHost.h"
#include "QorHostText.h"
#include "QorSYPTemplate.h"
#include "QorSystem.h"

namespace {

// Gives the shell a single `view` command whose first word picks an operation on a set of open
// views kept by name. Opening resolves a template name, parses the file and creates the view, and
// stores it only when all of that worked. The operations on one object find it again by a
// VIEW/OBJECT path in that set. What the objects report comes back through two callbacks handed
// over at creation, and is printed to the host's output. The count of property reports also tells
// `view set` whether its value changed something. The command and the shutdown hook share the one
// set, which shutdown empties.
const char* const Topic = "Views";
// Kept with its dot because std::filesystem's extension() answers with the dot, and both
// comparisons below rely on that.
const char* const TemplateExtension = ".qview";

// The open views by name, and the host's output for what they report.
class QorHostViews {
 public:
  explicit QorHostViews(QorHost& host) : _host(host) {}

  QorShellOutcome Run(const QorShellArgs& args);
  void CloseAll() { _views.clear(); }

 private:
  QorShellOutcome List();
  QorShellOutcome Open(const std::string& name);
  QorShellOutcome Show(const std::string& path);
  QorShellOutcome Set(const QorShellArgs& args);
  // With build false the dialog is released instead, so both shell operations share one lookup.
  QorShellOutcome Build(const std::string& path, bool build);
  QorShellOutcome Close(const std::string& name);

  std::string TemplateDirectory() const { return _host.SampleDirectory() + "/views"; }
  // On true, path and viewName are filled and the name is free. On false, outcome holds the error
  // to show.
  bool FindTemplate(const std::string& name, std::string& path, std::string& viewName,
                    QorShellOutcome& outcome);
  // Null means that outcome holds the error. Commands use the pointer within one call and do not
  // keep it, as closing the view destroys the view it came from.
  QorAfrModelView* FindObject(const std::string& path, QorShellOutcome& outcome) const;
  void PrintObject(const std::string& path, QorAfrModelView& object);
  void EventHeard(const std::string& view, const QorString& object, QorSYPEventArgs& arguments);
  void PropertyChanged(const std::string& view, const QorString& object, QorAfrModelView& changed,
                       const QorString& property);

  QorHost& _host;
  // The key is the stem of the template's file name. Erasing an entry destroys the view, and the
  // map's order lists views by name.
  std::map<std::string, std::unique_ptr<QorSYPView>> _views;
  // How many property reports were heard, over all views. Only the difference across one call has
  // a meaning, see Set.
  int _announced = 0;
};

// The count includes the operation word, so `view open ChooseFolder` arrives with count 2. A known
// operation with the wrong number of words falls through to the same usage error as an unknown
// one.
QorShellOutcome QorHostViews::Run(const QorShellArgs& args) {
  const std::string operation = args.empty() ? "list" : args[0];
  const std::size_t count = args.size();
  if (operation == "list" && count <= 1) return List();
  if (operation == "open" && count == 2) return Open(args[1]);
  if (operation == "show" && count == 2) return Show(args[1]);
  // Three words are enough because a list property may be set to no entries at all; ShellValue
  // refuses the missing value for the other kinds.
  if (operation == "set" && count >= 3) return Set(args);
  if (operation == "build" && count == 2) return Build(args[1], true);
  if (operation == "release" && count == 2) return Build(args[1], false);
  if (operation == "close" && count == 2) return Close(args[1]);
  return QorShellOutcome::Fail(
      "expected list, open TEMPLATE, show VIEW[/OBJECT], set VIEW/OBJECT PROPERTY "
      "VALUE..., build VIEW/OBJECT, release VIEW/OBJECT or close VIEW (help view)");
}

QorShellOutcome QorHostViews::List() {
  std::ostream& out = _host.Out();
  out << "Templates in " << TemplateDirectory() << ":\n ";
  // With the error code, a directory that cannot be opened gives an empty loop instead of an
  // exception, and the list then reads "(none)".
  std::error_code problem;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(TemplateDirectory(), problem))
    if (entry.path().extension() == TemplateExtension) names.push_back(entry.path().stem().string());
  // A directory iterator promises no order, so sorting keeps the output the same from run to run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) out << ' ' << name;
  out << (names.empty() ? " (none)\n" : "\n");
  out << "Open views:" << (_views.empty() ? " none\n" : "\n");
  for (const auto& [name, view] : _views)
    for (const QorSYPView::Object& object : view->GetObjects())
      out << "  " << name << '/' << object.name.str() << " (" << object.view->IsA() << ")\n";
  return QorShellOutcome::Done();
}

// A name without a slash is looked up in the sample's template directory; one with a slash is
// taken as a file path exactly as given, without adding the extension.
bool QorHostViews::FindTemplate(const std::string& name, std::string& path, std::string& viewName,
                                QorShellOutcome& outcome) {
  std::filesystem::path given(name);
  if (name.find('/') == std::string::npos) {
    // Checked before the name is joined to the directory, since only plain file names belong
    // there.
    if (!QorIsSafeFileName(QorString(name))) {
      outcome = QorShellOutcome::Fail("\"" + name + "\" names no template (a name of " + TemplateDirectory() +
                                      ", or a path with a /)");
      return false;
    }
    // += appends to the last path element, while / would start a new one: "OpenDrawing" becomes
    // "OpenDrawing.qview" in the views directory, and "OpenDrawing.qview" stays as it is.
    if (given.extension() != TemplateExtension) given += TemplateExtension;
    given = std::filesystem::path(TemplateDirectory()) / given;
  }
  path = given.string();
  // The stem drops the directory and the extension: "./mine/Panel.qview" gives the view name
  // "Panel".
  viewName = given.stem().string();
  if (!QorSYPMetaClass::IsValidClassName(QorString(viewName))) {
    outcome = QorShellOutcome::Fail("a view is named after its file: \"" + viewName +
                                    "\" is no name (letters, digits, _)");
    return false;
  }
  // Two files of the same name in different directories would share a key, and the emplace in Open
  // would not replace the first view, so the second one is refused here.
  if (_views.contains(viewName)) {
    outcome =
        QorShellOutcome::Fail("the view " + viewName + " is open already (view close " + viewName + ")");
    return false;
  }
  return true;
}

// Each step that can fail comes before the view is stored, so a failed open leaves the set of
// views as it was.
QorShellOutcome QorHostViews::Open(const std::string& name) {
  std::string path;
  std::string viewName;
  QorShellOutcome outcome;
  if (!FindTemplate(name, path, viewName, outcome)) return outcome;
  QorSYPTemplate parsed;
  QorString error;
  if (!QorSYPTemplate::Load(QorString(path), parsed, error)) return QorShellOutcome::Fail(error.str());
  // The callbacks outlive this call, so they copy viewName. They may hold this because the views
  // that own them belong to this object's map.
  std::unique_ptr<QorSYPView> view = QorSYPView::Create(
      parsed,
      [this, viewName](const QorString& object, QorAfrModelView&, QorSYPEventArgs& arguments) {
        EventHeard(viewName, object, arguments);
      },
      [this, viewName](const QorString& object, QorAfrModelView& changed, const QorString& property) {
        PropertyChanged(viewName, object, changed, property);
      },
      error);
  if (!view) return QorShellOutcome::Fail(error.str());
  std::ostream& out = _host.Out();
  out << "view opened: " << viewName << " (" << path << ")\n";
  for (const QorSYPView::Object& object : view->GetObjects()) {
    out << "  " << object.name.str() << " (" << object.view->IsA() << ")";
    // The created objects do not serve to list the events; those are read from the parsed
    // template, matched by object name. Without a match the pointer stays null and the loop below
    // does not run.
    const QorSYPTemplateObject* written = nullptr;
    for (const QorSYPTemplateObject& candidate : parsed.GetObjects())
      if (candidate.name == object.name) written = &candidate;
    for (std::size_t i = 0; written && i < written->events.size(); ++i)
      out << (i ? ", " : ", hears ") << written->events[i].name.str();
    out << '\n';
  }
  // Last, because the loop above still uses view, which is empty after the move.
  _views.emplace(viewName, std::move(view));
  return QorShellOutcome::Done();
}

// Splits at the first slash: "OpenDrawing/Panel" is object "Panel" of view "OpenDrawing". Without
// a slash the whole path is the view name and the object name looked up is empty.
QorAfrModelView* QorHostViews::FindObject(const std::string& path, QorShellOutcome& outcome) const {
  const std::size_t slash = path.find('/');
  const std::string viewName = path.substr(0, slash);
  auto found = _views.find(viewName);
  if (found == _views.end()) {
    outcome = QorShellOutcome::Fail("no view " + viewName + " is open (view list)");
    return nullptr;
  }
  const std::string objectName = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  QorAfrModelView* object = found->second->Find(QorString(objectName));
  if (!object)
    outcome = QorShellOutcome::Fail("the view " + viewName + " has no object \"" + objectName + "\"");
  return object;
}

void QorHostViews::PrintObject(const std::string& path, QorAfrModelView& object) {
  std::ostream& out = _host.Out();
  out << path << " (" << object.IsA() << ")";
  // The cast gives null both when there is no child and when the child is not a dialog, so both
  // print "no dialog".
  auto* dialog = dynamic_cast<QorDialog*>(object.GetChild());
  if (dialog)
    out << ": dialog " << dialog->GetName().str() << (dialog->IsOnScreen() ? " shown" : " hidden") << '\n';
  else
    out << ": no dialog\n";
  // An object without this interface, or without a metaclass, prints its heading only.
  auto introspectable = QorQuery<QorISYPIntrospectable>(&object, IID_QorISYPIntrospectable);
  QorSYPMetaClass* meta = introspectable ? introspectable->GetMetaClass() : nullptr;
  for (std::size_t i = 0; meta && i < meta->GetProperties().size(); ++i) {
    const QorSYPProperty& property = meta->GetProperties()[i];
    QorSYPValue value;
    // A property that cannot be read is left out, and the listing goes on with the next.
    if (SUCCEEDED(introspectable->GetProperty(property.name, value)))
      out << "  " << property.name.str() << " = " << QorSYPFormatValue(property, value).str() << '\n';
  }
}

// A slash selects one object; a view's name alone prints each of its objects under the path the
// other operations accept.
QorShellOutcome QorHostViews::Show(const std::string& path) {
  QorShellOutcome outcome;
  if (path.find('/') != std::string::npos) {
    QorAfrModelView* object = FindObject(path, outcome);
    if (!object) return outcome;
    PrintObject(path, *object);
    return QorShellOutcome::Done();
  }
  auto found = _views.find(path);
  if (found == _views.end()) return QorShellOutcome::Fail("no view " + path + " is open (view list)");
  for (const QorSYPView::Object& object : found->second->GetObjects())
    PrintObject(path + "/" + object.name.str(), *object.view);
  return QorShellOutcome::Done();
}

// The value of a property from the shell's words: a text as it stands, true or false, a number, or the
// entries of a list one word each.
bool ShellValue(const QorSYPMetaClass& meta, const QorSYPProperty& property, const QorShellArgs& words,
                QorSYPValue& value, QorString& problem) {
  // The words first become a value as a template would hold it, so that one conversion, checked
  // against the property's description, produces the final value.
  QorSYPTemplateValue written;
  // Each word is one entry, and no words make an empty list: `view set V/O P` clears such a
  // property.
  if (property.kind == QorSYPProperty::Kind::Object) {
    written.kind = QorSYPTemplateValue::Kind::List;
    for (const std::string& word : words) written.list.Append(QorUnicodeString(QorString(word)));
  } else if (words.size() != 1) {
    problem = "the property " + property.name + " takes one value";
    return false;
  } else if (property.kind == QorSYPProperty::Kind::UnicodeString) {
    // Taken without parsing, so the words true or 12 remain texts here.
    written.text = QorUnicodeString(QorString(words[0]));
  } else if (!QorSYPTemplate::ParseValue(words[0], written, problem)) {
    return false;
  }
  return QorSYPConvertValue(meta, property, written, value, problem);
}

// args holds the operation, the object's path, the property and then the value's words, which is
// why the value starts at index 3.
QorShellOutcome QorHostViews::Set(const QorShellArgs& args) {
  QorShellOutcome outcome;
  QorAfrModelView* object = FindObject(args[1], outcome);
  if (!object) return outcome;
  auto introspectable = QorQuery<QorISYPIntrospectable>(object, IID_QorISYPIntrospectable);
  QorSYPMetaClass* meta = introspectable ? introspectable->GetMetaClass() : nullptr;
  // No interface, no metaclass and no such property all end in null and share one error.
  const QorSYPProperty* property = meta ? meta->FindProperty(QorString(args[2])) : nullptr;
  if (!property)
    return QorShellOutcome::Fail(std::string(object->IsA()) + " has no property \"" + args[2] + "\"");
  QorSYPValue value;
  QorString problem;
  if (!ShellValue(*meta, *property, QorShellArgs(args.begin() + 3, args.end()), value, problem))
    return QorShellOutcome::Fail(problem.str());
  // PropertyChanged raises the counter during SetProperty. If it goes from 4 to 5, the change has
  // been printed already and nothing is added; if it stays 4, the line below says so, with a hint
  // when the object has no dialog. This needs the report to arrive before SetProperty returns.
  const int before = _announced;
  introspectable->SetProperty(property->name, value);
  if (_announced == before)
    _host.Out() << args[1] << "." << args[2] << ": no change"
                << (object->GetChild() ? "" : " (no dialog: view build " + args[1] + ")") << '\n';
  return QorShellOutcome::Done();
}

QorShellOutcome QorHostViews::Build(const std::string& path, bool build) {
  QorShellOutcome outcome;
  QorAfrModelView* object = FindObject(path, outcome);
  if (!object) return outcome;
  if (!build) {
    object->ReleaseDialog();
    _host.Out() << path << ": dialog released\n";
  } else {
    // BuildDialog answers false when it built nothing, which is reported as information and not as
    // an error.
    _host.Out() << path << (object->BuildDialog() ? ": dialog built\n" : ": has its dialog already\n");
  }
  return QorShellOutcome::Done();
}

// Takes a view's name only. Erasing the entry destroys the view together with its callbacks.
QorShellOutcome QorHostViews::Close(const std::string& name) {
  if (_views.erase(name) == 0) return QorShellOutcome::Fail("no view " + name + " is open (view list)");
  _host.Out() << "view closed: " << name << '\n';
  return QorShellOutcome::Done();
}

// Each event prints its name and sender; only arguments that carry a list add its name, its count
// and its entries.
void QorHostViews::EventHeard(const std::string& view, const QorString& object, QorSYPEventArgs& arguments) {
  std::ostream& out = _host.Out();
  out << "event " << arguments.GetEvent()->GetName().str() << " of " << view << '/' << object.str();
  auto* list = dynamic_cast<QorCAfrListSYPEventArgs*>(&arguments);
  if (!list) {
    out << '\n';
    return;
  }
  const std::size_t count = list->GetList().size();
  // Gives "no paths", "1 path" or "2 paths".
  out << ": " << list->GetName().str() << ", " << (count ? std::to_string(count) : std::string("no"))
      << (count == 1 ? " path\n" : " paths\n");
  for (const QorSmartPtr<QorBaseUnknown>& boxed : list->GetList()) {
    QorUnicodeString path;
    // An entry that does not unbox to a string prints no line, though the count above includes it.
    if (QorBoxingOfQorUnicodeString::Unbox(boxed.get(), path)) out << "  " << QorUtf8(path) << '\n';
  }
}

void QorHostViews::PropertyChanged(const std::string& view, const QorString& object, QorAfrModelView& changed,
                                   const QorString& property) {
  // Counted before the value is read, since Set asks only whether a report came, even if the value
  // cannot be shown.
  ++_announced;
  std::ostream& out = _host.Out();
  out << "property " << view << '/' << object.str() << '.' << property.str();
  auto introspectable = QorQuery<QorISYPIntrospectable>(&changed, IID_QorISYPIntrospectable);
  QorSYPMetaClass* meta = introspectable ? introspectable->GetMetaClass() : nullptr;
  const QorSYPProperty* described = meta ? meta->FindProperty(property) : nullptr;
  QorSYPValue value;
  // If the property is unknown to the metaclass or cannot be read, the line names it without a
  // value.
  if (described && SUCCEEDED(introspectable->GetProperty(property, value)))
    out << " = " << QorSYPFormatValue(*described, value).str();
  out << '\n';
}

}  // namespace

void QorAddViewCommands(QorHost& host) {
  // Both closures share ownership. The command keeps this object alive as long as the shell holds
  // it, so the views cannot wait for its destructor and the shutdown hook clears them explicitly.
  auto views = std::make_shared<QorHostViews>(host);
  // The views' objects go while the frame and the module that made them are still there.
  host.AtShutdown([views] { views->CloseAll(); });
  // The shell sets no upper limit on the arguments (0, -1), because Run checks the count for each
  // operation itself.
  host.Shell().Add(
      {Topic, "view", "[list|open|show|set|build|release|close] ...",
       "opens view templates and acts on their objects (file and folder panels)",
       "view [list]                         the sample's templates and the open views\n"
       "view open TEMPLATE                  makes a view: a template of the sample (OpenDrawing,\n"
       "                                    ChooseFolder) or a file path with a /; named after its file\n"
       "view show VIEW[/OBJECT]             the objects, their dialogs and their properties\n"
       "view set VIEW/OBJECT PROPERTY VALUE...  sets a property: a text as it stands, true or false,\n"
       "                                    a number, or the entries of a list one word each\n"
       "view build VIEW/OBJECT              the object builds its dialog again (it has none after an "
       "answer)\n"
       "view release VIEW/OBJECT            the object lets its dialog go\n"
       "view close VIEW                     releases the view's objects\n"
       "A panel's dialog is answered with choose, cancel or close; the view prints the event it hears.",
       0, -1, [views](const QorShellArgs& args) { return views->Run(args); }});
}
