/*
 * Turns trees of command nodes into settings data and back. WriteNode builds a settings tree,
 * while NodeEncoder writes the same members straight to JSON text and keeps the text of unchanged
 * sections in a table that lives from one encoding to the next. NodeReader goes the other way, for
 * saved settings as well as for the definition: it picks a class by kind, checks the members,
 * fills the node and then recurses into menu, children and workbenches. A member added to one
 * writer has to be added to the other and to the reader. The functions at the end plug all this
 * into the settings repository by class name.
 */
#include "QorTreeSerialization.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "QorCmdAccess.h"
#include "QorDiagnostics.h"
#include "QorPalette.h"
#include "QorSettingJsonWriter.h"

namespace {

// ----- Writing -----

const char* KindOf(const QorCmdAccess& node) {
  // The narrower kinds are asked before the wider ones. A ghost is a starter too: asked after it,
  // it would be written as "starter", and the reader would then refuse its "hides" member.
  // Whatever matches none of the tests is written as a container.
  if (node.IsAKindOf("QorCmdWorkshop")) return "workshop";
  if (node.IsAKindOf("QorCmdWorkbench")) return "workbench";
  if (node.IsAKindOf("QorAfrBottomToolbar")) return "bottomToolbar";
  if (node.IsAKindOf("QorCmdGhostStarter")) return "ghost";
  if (node.IsAKindOf("QorCmdStarter")) return "starter";
  return "container";
}

// WriteNode and WriteChain call each other, so one has to be declared ahead.
QorSettingTree WriteChain(const QorCmdAccess* first);

// Leaves out values that equal what the reader assumes for a missing member: weight 1, active 1,
// displayed 1, visible 1, noCusto 0. A change of such a default in the reader has to be made here
// and in NodeEncoder as well, or saved trees change their meaning.
QorSettingTree WriteNode(const QorCmdAccess& node) {
  QorSettingTree tree = QorSettingTree::MakeMap();
  // Most nodes have no more members than that: one growth of the members instead of several.
  tree.Reserve(8);
  tree.Set("kind", KindOf(node));
  tree.Set("name", node.GetName());
  if (!node.GetOwnTitle().IsEmpty()) tree.Set("title", node.GetOwnTitle().ConvertToUTF8());
  // A customer name equal to the name is not written; reading such a node back sets an empty
  // customer name.
  if (node.GetCustomerName() != node.GetName()) tree.Set("customerName", node.GetCustomerName());
  if (!node.GetRepresentationType().IsEmpty()) tree.Set("representation", node.GetRepresentationType());
  // Written even when it is the usual value, because the reader falls back on whatever a newly
  // created node holds.
  tree.Set("persistence", node.GetPersistence());
  if (node.GetWeight() != 1.0f) tree.Set("weight", static_cast<double>(node.GetWeight()));
  // The flag's value cannot decide whether to write it: a local flag of 0 differs from no local
  // flag at all, and the reader calls MakeLocal only for a flag that is present.
  if (node.IsLocal(QorCmdAccess::LocalToWorkshop))
    tree.Set("localToWorkshop", node.GetLocalFlag(QorCmdAccess::LocalToWorkshop));
  if (node.IsLocal(QorCmdAccess::LocalToWorkbench))
    tree.Set("localToWorkbench", node.GetLocalFlag(QorCmdAccess::LocalToWorkbench));
  if (!node.IsActive()) tree.Set("active", 0);
  if (node.IsPathHolder()) tree.Set("holder", 1);
  // These class tests are independent, not alternatives: a ghost passes this one and the next, and
  // so gets "command" as well as "hides".
  if (const auto* starter = dynamic_cast<const QorCmdStarter*>(&node)) {
    tree.Set("command", starter->GetCommand());
    if (!starter->IsDisplayedWithCustomization()) tree.Set("displayed", 0);
  }
  if (const auto* ghost = dynamic_cast<const QorCmdGhostStarter*>(&node)) {
    tree.Set("hides", ghost->GetStarterCommandHeaderName());
    tree.Set("starterPersistence", ghost->GetStarterPersistence());
  }
  if (const auto* container = dynamic_cast<const QorCmdContainer*>(&node)) {
    if (container->IsNoCusto()) tree.Set("noCusto", 1);
    if (!container->IsShownOnScreen()) tree.Set("visible", 0);
    if (!container->GetPlaceBefore().IsEmpty()) tree.Set("before", container->GetPlaceBefore());
    if (!container->GetModule().IsEmpty()) tree.Set("module", container->GetModule());
    // An empty chain gives no member at all rather than an empty list.
    if (container->GetChild()) tree.Set("children", WriteChain(container->GetChild()));
  }
  if (node.GetMenu()) tree.Set("menu", WriteNode(*node.GetMenu()));
  if (const auto* workshop = dynamic_cast<const QorCmdWorkshop*>(&node)) {
    if (!workshop->GetInitialWorkbenchName().IsEmpty())
      tree.Set("initialWorkbench", workshop->GetInitialWorkbenchName());
    // Saved by name only; the reader looks the name up among the workbenches it has read, so the
    // two members have to agree.
    if (workshop->GetCurrentWorkbench())
      tree.Set("currentWorkbench", workshop->GetCurrentWorkbench()->GetName());
    if (workshop->GetWorkbench()) tree.Set("workbenches", WriteChain(workshop->GetWorkbench()));
  }
  return tree;
}

// Walks the chain twice, first to count the nodes so that the list can reserve its room once.
QorSettingTree WriteChain(const QorCmdAccess* first) {
  QorSettingTree list = QorSettingTree::MakeList();
  std::size_t count = 0;
  for (const QorCmdAccess* node = first; node; node = node->GetNext()) ++count;
  list.Reserve(count);
  for (const QorCmdAccess* node = first; node; node = node->GetNext()) list.Append(WriteNode(*node));
  return list;
}

// ----- Writing straight into a settings file's text -----

// The written form of each section of a workbench or workshop as the last encoding wrote it, with the
// revision the section had then: while the section keeps that revision nothing of it changed, and the next
// encoding copies the form instead of writing it again. Only a section whose every node is linked to it by
// parent has its form kept, since the revision of a change travels up by parent (a menu does not).
struct KeptForm {
  // Compared with the node's present revision: any difference makes the form stale.
  std::uint32_t revision = 0;
  // The lists and maps the form nests below the depth of the section.
  int nesting = 0;
  // The encoding that used or wrote the form last: the forms the last one did not use go.
  std::uint64_t use = 0;
  // The text from the opening to the closing brace, without separators around it. Nothing in it
  // depends on how deep the section lies, so it can be copied as it is.
  std::string text;
};

// One table for all encodings, keyed by the node's address. It has no lock, so encodings must not
// run in several threads at once.
std::unordered_map<const QorCmdAccess*, KeptForm>& KeptForms() {
  static std::unordered_map<const QorCmdAccess*, KeptForm> forms;
  return forms;
}

// Writes a node as a settings file writes the tree WriteNode makes of it, member by member in byte order of
// the names, with the same checks, but builds no tree: a save of a preference tree of thousands of nodes
// would otherwise build, check and free a tree of ten times as many values each time.
class NodeEncoder {
 public:
  // The text is appended to out, which has to outlive the encoder; use is the number of this
  // encoding, stamped on each form it uses or keeps.
  NodeEncoder(std::string& out, std::uint64_t use) : _json(out), _use(use) {}
  const QorString& Problem() const { return _problem; }

  // depth: the lists and maps around the node. withNext: the nodes that follow it too, as "next". kept: the
  // node is a section whose written form is kept from one encoding to the next.
  bool Node(const QorCmdAccess& node, int depth, bool withNext, bool kept = false) {
    // A node whose revision is LastRevision is written afresh each time, even if it is a section.
    // The next line also clears _linked for it, so that a section holding such a node deeper down
    // is not kept either.
    if (kept && node.GetRevision() != QorCmdAccess::LastRevision) return KeptNode(node, depth);
    if (node.GetRevision() == QorCmdAccess::LastRevision) _linked = false;
    return WrittenNode(node, depth, withNext);
  }

 private:
  // Copies the kept form if it is still good, otherwise writes the section and keeps the result. A
  // form good by its revision may still be too deep for a new place: with a nesting of 3 it fits
  // at depth MaxDepth - 3 but not one deeper. It is then written again, so that Open reports the
  // problem.
  bool KeptNode(const QorCmdAccess& node, int depth) {
    auto found = KeptForms().find(&node);
    if (found != KeptForms().end() && found->second.revision == node.GetRevision() &&
        depth + found->second.nesting <= QorSettingTree::MaxDepth) {
      found->second.use = _use;
      _json.Raw(found->second.text);
      // The raw copy passes Open and Close by, so what they would have left in _first and _deepest
      // is set by hand. _linked can stay, since only linked sections have a form.
      _first = false;
      _deepest = std::max(_deepest, depth + found->second.nesting);
      return true;
    }
    const std::size_t start = _json.Size();
    // The section keeps its own account of links and depth, starting from linked and its own
    // depth. The values from around it are set aside here and merged back below.
    const bool linkedAround = std::exchange(_linked, true);
    const int deepestAround = std::exchange(_deepest, depth);
    // A failure leaves the two accounts unmerged, which does not matter: every caller passes the
    // failure up and the encoding is given up.
    if (!WrittenNode(node, depth, false)) return false;
    // For a section at depth 2 without children, Open was called with depth 3, so the nesting is 3
    // - 2 = 1. With one level of children the list lies at 4 and their maps at 5, which gives 3.
    if (_linked)
      KeptForms()[&node] = {node.GetRevision(), _deepest - depth, _use, std::string(_json.Written(start))};
    // An unlinked node inside this section also spoils the section around it, if there is one,
    // since its changes would not reach that one's revision either.
    _linked = linkedAround && _linked;
    _deepest = std::max(deepestAround, _deepest);
    return true;
  }

  // The members must stay in byte order of their names, so a new one goes to its place in that
  // order and not to the end: "name", "next", "noCusto", for instance. The conditions are those of
  // WriteNode. Any false return ends the whole encoding, with the reason in _problem.
  bool WrittenNode(const QorCmdAccess& node, int depth, bool withNext) {
    // The static_casts below rest on the flags of the shape, which dynamic_cast found on a node of
    // exactly this type.
    const Shape& shape = ShapeOf(node);
    if (!Open('{', depth + 1)) return false;
    const auto* starter = shape.starter ? static_cast<const QorCmdStarter*>(&node) : nullptr;
    const auto* ghost = shape.ghost ? static_cast<const QorCmdGhostStarter*>(&node) : nullptr;
    const auto* container = shape.container ? static_cast<const QorCmdContainer*>(&node) : nullptr;
    const auto* workshop = shape.workshop ? static_cast<const QorCmdWorkshop*>(&node) : nullptr;
    if (!node.IsActive()) Int("active", 0);
    if (container && !container->GetPlaceBefore().IsEmpty() && !Text("before", container->GetPlaceBefore()))
      return false;
    // The children of a workbench or workshop are the sections whose forms are kept; those of any
    // other container are written as part of their section.
    if (container && container->GetChild() &&
        !Chain("children", container->GetChild(), depth + 1, container, shape.context))
      return false;
    if (starter && !Text("command", starter->GetCommand())) return false;
    if (workshop && workshop->GetCurrentWorkbench() &&
        !Text("currentWorkbench", workshop->GetCurrentWorkbench()->GetName()))
      return false;
    // A node without a customer name of its own answers its name itself: no texts to compare.
    const QorString& customerName = node.GetCustomerName();
    if (&customerName != &node.GetName() && customerName != node.GetName() &&
        !Text("customerName", customerName))
      return false;
    if (starter && !starter->IsDisplayedWithCustomization()) Int("displayed", 0);
    if (ghost && !Text("hides", ghost->GetStarterCommandHeaderName())) return false;
    if (node.IsPathHolder()) Int("holder", 1);
    if (workshop && !workshop->GetInitialWorkbenchName().IsEmpty() &&
        !Text("initialWorkbench", workshop->GetInitialWorkbenchName()))
      return false;
    // The kind comes from a fixed set of words and was quoted once for the shape, so it skips the
    // checks and escaping of Text.
    Name("kind");
    _json.Raw(shape.quotedKind);
    if (node.IsLocal(QorCmdAccess::LocalToWorkbench))
      Int("localToWorkbench", node.GetLocalFlag(QorCmdAccess::LocalToWorkbench));
    if (node.IsLocal(QorCmdAccess::LocalToWorkshop))
      Int("localToWorkshop", node.GetLocalFlag(QorCmdAccess::LocalToWorkshop));
    // Since a menu's changes do not reach the section's revision, a section with a menu anywhere
    // in it is written in full at every encoding.
    if (node.GetMenu()) {
      _linked = false;
      Name("menu");
      if (!Node(*node.GetMenu(), depth + 1, false)) return false;
    }
    if (container && !container->GetModule().IsEmpty() && !Text("module", container->GetModule()))
      return false;
    if (!Text("name", node.GetName())) return false;
    // Only the node the encoding starts from gets withNext. If it has a parent, the nodes after it
    // are its siblings and belong to the parent's list, so they are left out.
    if (withNext && !node.GetParent() && node.GetNext() && !Chain("next", node.GetNext(), depth + 1, nullptr))
      return false;
    if (container && container->IsNoCusto()) Int("noCusto", 1);
    Int("persistence", node.GetPersistence());
    if (!node.GetRepresentationType().IsEmpty() && !Text("representation", node.GetRepresentationType()))
      return false;
    if (ghost) Int("starterPersistence", ghost->GetStarterPersistence());
    if (!node.GetOwnTitle().IsEmpty() && !Text("title", node.GetOwnTitle().ConvertToUTF8())) return false;
    if (container && !container->IsShownOnScreen()) Int("visible", 0);
    if (node.GetWeight() != 1.0f && !Real("weight", node.GetWeight())) return false;
    // No owner is given, so the chain counts as unlinked. The workbenches themselves are thus
    // written anew each time, while the sections inside them still use their kept forms.
    if (workshop && workshop->GetWorkbench() &&
        !Chain("workbenches", workshop->GetWorkbench(), depth + 1, nullptr))
      return false;
    Close('}');
    return true;
  }

  // What WriteNode learns of a node from its class: the same for every node of one type, so worked out once.
  // context: a workbench or a workshop, whose children are the sections.
  struct Shape {
    // Compared by address. Should one class have two type_info objects, it merely gets two equal
    // shapes.
    const std::type_info* type;
    std::string quotedKind;
    bool starter, ghost, container, workshop, context;
  };

  // A plain search is enough, as there are no more shapes than node classes.
  const Shape& ShapeOf(const QorCmdAccess& node) {
    const std::type_info* type = &typeid(node);
    for (const Shape& shape : _shapes)
      if (shape.type == type) return shape;
    return _shapes.emplace_back(Shape{type, "\"" + std::string(KindOf(node)) + "\"",
                                      dynamic_cast<const QorCmdStarter*>(&node) != nullptr,
                                      dynamic_cast<const QorCmdGhostStarter*>(&node) != nullptr,
                                      dynamic_cast<const QorCmdContainer*>(&node) != nullptr,
                                      dynamic_cast<const QorCmdWorkshop*>(&node) != nullptr,
                                      dynamic_cast<const QorCmdWorkbench*>(&node) != nullptr ||
                                          dynamic_cast<const QorCmdWorkshop*>(&node) != nullptr});
  }

  // A settings tree nests at most MaxDepth lists and maps.
  bool Open(char bracket, int depth) {
    // The check comes before the bracket is written. The first node's map has depth 1, its list of
    // children 2, a child's map 3: each level of nodes takes two of the levels allowed.
    if (depth > QorSettingTree::MaxDepth)
      return Fail(QorString("it is nested deeper than ") + QorString::FromInt(QorSettingTree::MaxDepth) +
                  " levels");
    _json.Raw(bracket);
    _first = true;
    _deepest = std::max(_deepest, depth);
    return true;
  }
  // What was just closed is itself a member or an item of what lies around it, so the next member
  // there needs a comma.
  void Close(char bracket) {
    _json.Raw(bracket);
    _first = false;
  }
  // Answers false so that a caller can note the problem and return in one expression.
  bool Fail(const QorString& problem) {
    _problem = problem;
    return false;
  }

  // The names are ASCII words: written as they stand.
  template <std::size_t N>
  void Name(const char (&name)[N]) {
    // The separator goes before a member and not after it, so optional members may be skipped
    // without leaving a stray comma.
    if (_first)
      _json.Raw('"');
    else
      _json.Literal(", \"");
    _first = false;
    _json.Literal(name);
    _json.Literal("\": ");
  }
  template <std::size_t N>
  void Int(const char (&name)[N], long long value) {
    Name(name);
    _json.Int(value);
  }
  template <std::size_t N>
  bool Text(const char (&name)[N], const QorString& text) {
    // The name is already in the output when the text proves invalid. QorEncodeCmdTree cuts such
    // leftovers off.
    Name(name);
    return _json.Text(text.view()) || Fail("it holds a text that is not valid UTF-8");
  }
  template <std::size_t N>
  bool Real(const char (&name)[N], double value) {
    Name(name);
    return _json.Real(value) || Fail("it holds a real that is not finite");
  }
  // owner: the node whose children the chain holds (null: the chain is not linked by parent). keptItems:
  // the items are sections whose forms are kept.
  template <std::size_t N>
  bool Chain(const char (&name)[N], const QorCmdAccess* first, int depth, const QorCmdAccess* owner,
             bool keptItems = false) {
    // The name belongs to the map around the list, so it must be written before Open resets
    // _first.
    Name(name);
    if (!Open('[', depth + 1)) return false;
    for (const QorCmdAccess* node = first; node; node = node->GetNext()) {
      if (node != first) _json.Literal(", ");
      // A section's form may be kept only if each change below it shows in its revision; a node
      // with another parent, or a chain without an owner, breaks that.
      if (!owner || node->GetParent() != owner) _linked = false;
      if (!Node(*node, depth + 1, false, keptItems)) return false;
    }
    Close(']');
    return true;
  }

  QorSettingJsonWriter _json;
  // A deque: a shape stays where it is while the nodes below the one using it add theirs.
  std::deque<Shape> _shapes;
  const std::uint64_t _use;
  // No member of the map or list just opened was written yet.
  bool _first = true;
  // Every node written since the section being written was linked to it by parent.
  bool _linked = true;
  // The deepest list or map written.
  int _deepest = 0;
  // Empty unless the encoding failed.
  QorString _problem;
};

// ----- Reading -----

// The members a node may have. A node's members are looked up once, in one pass over them, rather than
// searched for one by one: a definition and a saved customisation have tens of thousands of nodes.
enum NodeMember {
  // The values index NodeMemberNames and NodeMembers. A new member goes before ChildrenMember,
  // whose value is the size of the name table, and at the same place in that table; a name
  // forgotten there still compiles and leaves an empty one at the end. Allows needs a case for it
  // unless every kind may have it.
  KindMember,
  NameMember,
  TitleMember,
  CustomerNameMember,
  RepresentationMember,
  PersistenceMember,
  WeightMember,
  ActiveMember,
  LocalToWorkshopMember,
  LocalToWorkbenchMember,
  MenuMember,
  CommandMember,
  DisplayedMember,
  HidesMember,
  StarterPersistenceMember,
  NoCustoMember,
  VisibleMember,
  BeforeMember,
  InitialWorkbenchMember,
  WorkbenchesMember,
  HolderMember,
  NextMember,
  CurrentWorkbenchMember,
  ModuleMember,
  FormerNamesMember,
  ChildrenMember,  // its name depends on the node's kind (QorTreeReadOptions::contextChildren)
  NodeMemberCount
};

// The names of the members but the children, in the order of NodeMember.
constexpr std::array<std::string_view, ChildrenMember> NodeMemberNames{
    "kind",
    "name",
    "title",
    "customerName",
    "representation",
    "persistence",
    "weight",
    "active",
    "localToWorkshop",
    "localToWorkbench",
    "menu",
    "command",
    "displayed",
    "hides",
    "starterPersistence",
    "noCusto",
    "visible",
    "before",
    "initialWorkbench",
    "workbenches",
    "holder",
    "next",
    "currentWorkbench",
    "module",
    "formerNames",
};

// The table is built at the first call, and its keys view string literals, so they stay valid. The
// children member is missing from it on purpose: FindMembers compares that name itself.
std::optional<NodeMember> NodeMemberNamed(std::string_view name) {
  static const std::unordered_map<std::string_view, NodeMember> members = [] {
    std::unordered_map<std::string_view, NodeMember> named;
    for (std::size_t m = 0; m < NodeMemberNames.size(); ++m)
      named.emplace(NodeMemberNames[m], static_cast<NodeMember>(m));
    return named;
  }();
  auto found = members.find(name);
  if (found == members.end()) return {};
  return found->second;
}

// The members of one node, by NodeMember; null for those it does not have.
using NodeMembers = std::array<const QorSettingTree*, NodeMemberCount>;

// Reads one settings tree into new nodes. The options and the error text are held by reference and
// must outlive the reader; the error has to be empty at the start, because Fail does not replace a
// text already there.
class NodeReader {
 public:
  NodeReader(const QorTreeReadOptions& options, QorString& error) : _options(options), _error(error) {}

  // Answers a node the caller owns, or null with the error set. where is the path for messages,
  // such as "node.children[0]".
  QorCmdAccess* Read(const QorSettingTree& tree, const std::string& where, const char* knownKind) {
    if (tree.GetKind() != QorSettingTree::Map) return Fail(where, "not an object");
    // A known kind wins over the tree's own "kind" member, which is still accepted but not looked
    // at.
    std::string kind = knownKind ? knownKind : KindFrom(tree);
    QorCmdAccess* node = Create(kind, where);
    if (!node) return nullptr;
    // Holds the half-read node, so that any failure below releases it with what was already
    // attached. Detach hands the reference to the caller once all went well.
    QorSmartPtr<QorCmdAccess> hold = QorAdopt(node);
    NodeMembers members{};
    // The order matters: ReadCommon and ReadKind take only what FindMembers has sorted, and
    // ReadKind needs the name that ReadCommon sets, to compare former names with it.
    if (!FindMembers(tree, where, kind, members) || !ReadCommon(members, where, *node) ||
        !ReadKind(members, where, kind, *node))
      return nullptr;
    return hold.Detach();
  }

 private:
  QorCmdAccess* Fail(const std::string& where, const std::string& problem) {
    // Keeps the first problem, the one closest to the cause, when callers further out fail as a
    // result.
    if (_error.IsEmpty()) _error = QorString(where + ": " + problem);
    return nullptr;
  }
  bool FailMember(const std::string& where, std::string_view member, const std::string& problem) {
    Fail(where + "." + std::string(member), problem);
    return false;
  }
  bool FailMember(const std::string& where, NodeMember member, const std::string& problem) {
    return FailMember(where, NodeMemberNames[member], problem);
  }

  // Without a kind, the presence of "command" decides: {"name": "A", "command": "B"} becomes a
  // starter, {"name": "A"} a container.
  std::string KindFrom(const QorSettingTree& tree) const {
    QorString kind;
    if (tree.Get("kind", kind)) return kind.str();
    return tree.Find("command") ? "starter" : "container";
  }

  // The words are those KindOf writes; a new kind needs both, and also its rules in Allows.
  QorCmdAccess* Create(const std::string& kind, const std::string& where) {
    if (kind == "container") return new QorCmdContainer;
    if (kind == "starter") return new QorCmdStarter;
    if (kind == "ghost") return new QorCmdGhostStarter;
    if (kind == "bottomToolbar") return new QorAfrBottomToolbar;
    if (kind == "workbench") return new QorCmdWorkbench;
    if (kind == "workshop") return new QorCmdWorkshop;
    return Fail(where + ".kind", "\"" + kind + "\" is no kind of node");
  }

  const char* ChildrenKey(const std::string& kind) const {
    return kind == "workshop" || kind == "workbench" ? _options.contextChildren : "children";
  }

  // Whether a node of that kind may have the member (its children aside).
  bool Allows(NodeMember member, const std::string& kind) const {
    // Members that only record the user's state are taken from settings alone, former names from
    // the definition alone and there just for containers and bottom toolbars. Anything refused
    // here is reported as an unknown member.
    const bool isStarter = kind == "starter" || kind == "ghost";
    switch (member) {
      case CommandMember:
      case DisplayedMember:
        return isStarter;
      case HidesMember:
      case StarterPersistenceMember:
        return kind == "ghost";
      case NoCustoMember:
      case VisibleMember:
      case BeforeMember:
        return !isStarter;
      case InitialWorkbenchMember:
      case WorkbenchesMember:
        return kind == "workshop";
      case HolderMember:
      case NextMember:
      case CurrentWorkbenchMember:
      case ModuleMember:
        return _options.fromSettings;
      case FormerNamesMember:
        return !_options.fromSettings && kind != "workshop" && kind != "workbench" && !isStarter;
      case ChildrenMember:
        return !isStarter;
      default:
        return true;
    }
  }

  // Refuses the first member, in the tree's order, that a node of that kind does not take.
  bool FindMembers(const QorSettingTree& tree, const std::string& where, const std::string& kind,
                   NodeMembers& members) {
    const char* children = ChildrenKey(kind);
    for (const QorSettingTree::Member& member : tree.Members()) {
      const std::string& name = member.first.str();
      // The children's name is tried first. Where contextChildren is another word, a plain
      // "children" in a workbench or workshop is found in neither place and is refused.
      std::optional<NodeMember> known = name == children ? ChildrenMember : NodeMemberNamed(name);
      if (!known || !Allows(*known, kind)) return FailMember(where, name.c_str(), "unknown member");
      members[*known] = &member.second;
    }
    return true;
  }

  // A missing member is no error and leaves value as it was, so callers put the default in first.
  // A member of the wrong type is an error. ReadInt and ReadFlag keep the same rule.
  bool ReadString(const NodeMembers& members, const std::string& where, NodeMember member, QorString& value) {
    const QorSettingTree* found = members[member];
    if (!found) return true;
    if (!found->Get(value)) return FailMember(where, member, "not a string");
    return true;
  }
  bool ReadInt(const NodeMembers& members, const std::string& where, NodeMember member, int& value) {
    const QorSettingTree* found = members[member];
    if (!found) return true;
    if (!found->Get(value)) return FailMember(where, member, "not an integer");
    return true;
  }
  // Flags take 0 or 1 (true and false in the definition).
  bool ReadFlag(const NodeMembers& members, const std::string& where, NodeMember member, int& value) {
    // Needed because ReadInt also succeeds for a missing member: the -1 below would then be
    // refused as a bad flag.
    if (!members[member]) return true;
    int flag = -1;
    if (!ReadInt(members, where, member, flag)) return false;
    if (flag != 0 && flag != 1) return FailMember(where, member, "not 0, 1, true or false");
    value = flag;
    return true;
  }

  bool ReadCommon(const NodeMembers& members, const std::string& where, QorCmdAccess& node) {
    QorString name, title, customerName, representation;
    if (!members[NameMember]) return FailMember(where, NameMember, "missing");
    if (!ReadString(members, where, NameMember, name)) return false;
    if (name.IsEmpty()) return FailMember(where, NameMember, "empty");
    if (!ReadString(members, where, TitleMember, title) ||
        !ReadString(members, where, CustomerNameMember, customerName) ||
        !ReadString(members, where, RepresentationMember, representation))
      return false;
    // A local flag of -1 means not given, as 0 and 1 are both values to be set.
    int persistence = node.GetPersistence(), active = 1, local[2] = {-1, -1};
    if (!ReadInt(members, where, PersistenceMember, persistence) ||
        !ReadFlag(members, where, ActiveMember, active) ||
        !ReadFlag(members, where, LocalToWorkshopMember, local[0]) ||
        !ReadFlag(members, where, LocalToWorkbenchMember, local[1]))
      return false;
    double weight = 1.0;
    if (const QorSettingTree* found = members[WeightMember]; found && !found->Get(weight))
      return FailMember(where, WeightMember, "not a number");
    int holder = 0;
    if (!ReadFlag(members, where, HolderMember, holder)) return false;
    node.SetName(name);
    node.SetTitle(QorUnicodeString(title));
    node.SetCustomerName(customerName);
    node.SetRepresentationType(representation);
    node.SetPersistence(persistence);
    node.SetWeight(static_cast<float>(weight));
    node.SetActive(active);
    node.SetPathHolder(holder != 0);
    // The index doubles as the mode given to MakeLocal, so the order in local must match
    // LocalToWorkshop and LocalToWorkbench.
    for (int mode = 0; mode < 2; ++mode)
      if (local[mode] >= 0) node.MakeLocal(mode, local[mode]);
    if (const QorSettingTree* menu = members[MenuMember]) {
      // A menu gets no known kind: it names its own or is judged by its members.
      QorCmdAccess* read = Read(*menu, where + ".menu", nullptr);
      auto* container = dynamic_cast<QorCmdContainer*>(read);
      // Null here means either that the read failed, with the error already noted, or that the
      // node is a starter, which is released and reported. After the Release, read is only tested
      // and no longer followed.
      if (!container) {
        if (read) read->Release();
        return read ? FailMember(where, MenuMember, "not a container") : false;
      }
      node.SetMenu(container);
    }
    return true;
  }

  bool ReadKind(const NodeMembers& members, const std::string& where, const std::string& kind,
                QorCmdAccess& node) {
    // A ghost goes on into the starter branch below for its command; that branch returns, so the
    // rest deals with containers alone.
    if (auto* ghost = dynamic_cast<QorCmdGhostStarter*>(&node)) {
      QorString hides;
      int persistence = ghost->GetStarterPersistence();
      if (!ReadString(members, where, HidesMember, hides) ||
          !ReadInt(members, where, StarterPersistenceMember, persistence))
        return false;
      ghost->SetStarterCommandHeaderName(hides);
      ghost->SetStarterPersistence(persistence);
    }
    if (auto* starter = dynamic_cast<QorCmdStarter*>(&node)) {
      QorString command;
      int displayed = 1;
      if (!ReadString(members, where, CommandMember, command) ||
          !ReadFlag(members, where, DisplayedMember, displayed))
        return false;
      starter->SetCommand(command, 0);
      starter->SetDisplayWithCustomizationFlag(displayed);
      return true;
    }
    // Every kind Create makes that is not a starter is a container, which this cast relies on.
    auto& container = static_cast<QorCmdContainer&>(node);
    int noCusto = 0, visible = 1;
    if (!ReadFlag(members, where, NoCustoMember, noCusto) ||
        !ReadFlag(members, where, VisibleMember, visible))
      return false;
    container.SetNoCusto(noCusto);
    container.SetShownOnScreen(visible != 0);
    QorString before;
    if (!ReadString(members, where, BeforeMember, before)) return false;
    container.SetPlaceBefore(before);
    QorString module;
    if (!ReadString(members, where, ModuleMember, module)) return false;
    container.SetModule(module);
    if (!ReadFormerNames(members, where, container)) return false;
    QorCmdAccess* children = nullptr;
    // With no known kind, children of different kinds may be mixed in one list. On failure the
    // chain has already been released by ReadList.
    if (!ReadChain(members[ChildrenMember], where, ChildrenKey(kind), nullptr, children)) return false;
    container.SetChild(children);
    if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(&node)) return ReadWorkshop(members, where, *workshop);
    return true;
  }

  bool ReadFormerNames(const NodeMembers& members, const std::string& where, QorCmdContainer& container) {
    const QorSettingTree* list = members[FormerNamesMember];
    if (!list) return true;
    if (list->GetKind() != QorSettingTree::List) return FailMember(where, FormerNamesMember, "not an array");
    QorListValQorString names;
    // Lists count from 1 here, while the messages count from 0 like JSON arrays: the first item is
    // reported as formerNames[0].
    for (int i = 1; i <= list->Size(); ++i) {
      QorString name;
      std::string at = "formerNames[" + std::to_string(i - 1) + "]";
      if (!list->Item(i).Get(name) || name.IsEmpty())
        return FailMember(where, at.c_str(), "not a non-empty string");
      // Refuses the container's own name as well as a repeated entry; clashes with siblings are
      // left to CheckFormerNames, which sees the whole list.
      if (name == container.GetName() || names.Locate(name))
        return FailMember(where, at.c_str(), "\"" + name.str() + "\" is given twice");
      names.Append(name);
    }
    container.SetFormerNames(names);
    return true;
  }

  // A former name leads to one container only: it may not be a sibling's name or another's former name.
  bool CheckFormerNames(QorCmdAccess* first, const std::string& where) {
    if (!HasFormerNames(first)) return true;
    std::unordered_map<QorString, int> positions;
    int position = 0;
    // All present names go in before any former name, so a clash with a sibling further down is
    // found too.
    for (QorCmdAccess* node = first; node; node = node->GetNext()) positions[node->GetName()] = position++;
    position = 0;
    for (QorCmdAccess* node = first; node; node = node->GetNext(), ++position) {
      auto* container = dynamic_cast<QorCmdContainer*>(node);
      // The conditional makes a temporary list, which this reference keeps alive for the loop.
      const QorListValQorString& formers = container ? container->GetFormerNames() : QorListValQorString();
      for (int i = 1; i <= formers.Size(); ++i) {
        // With A at 0 and B at 1 having the former name "A", the insertion fails and finds
        // position 0: the message is for [1].formerNames[0] and says that "A" already names the
        // node at [0]. A former name that is new is entered, so a later sibling cannot claim it
        // again.
        auto [at, added] = positions.try_emplace(formers[i], position);
        if (added) continue;
        Fail(where + "[" + std::to_string(position) + "].formerNames[" + std::to_string(i - 1) + "]",
             "\"" + formers[i].str() + "\" already names the node at [" + std::to_string(at->second) + "]");
        return false;
      }
    }
    return true;
  }

  // Most lists have none: their siblings' names need no table then.
  static bool HasFormerNames(QorCmdAccess* first) {
    for (QorCmdAccess* node = first; node; node = node->GetNext())
      if (auto* container = dynamic_cast<QorCmdContainer*>(node);
          container && container->GetFormerNames().Size() > 0)
        return true;
    return false;
  }

  bool ReadWorkshop(const NodeMembers& members, const std::string& where, QorCmdWorkshop& workshop) {
    QorString initial, current;
    if (!ReadString(members, where, InitialWorkbenchMember, initial) ||
        !ReadString(members, where, CurrentWorkbenchMember, current))
      return false;
    workshop.SetInitialWorkbenchName(initial);
    QorCmdAccess* workbenches = nullptr;
    // The workbenches must be in place before the current one is looked up among them. The forced
    // kind is what makes the static_cast below valid.
    if (!ReadChain(members[WorkbenchesMember], where, "workbenches", "workbench", workbenches)) return false;
    workshop.SetWorkbench(static_cast<QorCmdWorkbench*>(workbenches));
    if (!current.IsEmpty()) {
      QorCmdWorkbench* workbench = workshop.GetWorkbench(current);
      // An unknown current workbench fails the whole read, whereas the initial name is stored
      // without a check.
      if (!workbench)
        return FailMember(where, CurrentWorkbenchMember, "no workbench \"" + current.str() + "\"");
      workshop.SetCurrentWorkbench(workbench);
    }
    return true;
  }

 public:
  // Reads the list member into a chain of new nodes.
  bool ReadChain(const QorSettingTree& tree, const std::string& where, const char* member, const char* kind,
                 QorCmdAccess*& first) {
    return ReadChain(tree.Find(member), where, member, kind, first);
  }
  // A missing list counts as an empty chain: first is null and the answer is true.
  bool ReadChain(const QorSettingTree* list, const std::string& where, const char* member, const char* kind,
                 QorCmdAccess*& first) {
    first = nullptr;
    return !list || ReadList(*list, where + "." + member, kind, first);
  }

  // Reads a list of nodes into a chain; names must differ among siblings of the definition.
  bool ReadList(const QorSettingTree& list, const std::string& where, const char* kind,
                QorCmdAccess*& first) {
    first = nullptr;
    if (list.GetKind() != QorSettingTree::List) {
      Fail(where, "not an array");
      return false;
    }
    std::unordered_set<QorString> names;
    QorCmdAccess* last = nullptr;
    for (int i = 1; i <= list.Size(); ++i) {
      std::string at = where + "[" + std::to_string(i - 1) + "]";
      QorCmdAccess* node = Read(list.Item(i), at, kind);
      // Settings may hold siblings of the same name; only the definition refuses them. The refused
      // node is released here, as it is not yet in the chain.
      if (node && !_options.fromSettings && !names.insert(node->GetName()).second) {
        Fail(at + ".name", "\"" + node->GetName().str() + "\" is used twice");
        node->Release();
        node = nullptr;
      }
      if (!node) {
        // All or nothing: the nodes read so far are released and first goes back to null, so a
        // caller has nothing to clean up.
        QorReleaseCmdChain(std::exchange(first, nullptr));
        return false;
      }
      if (last)
        last->SetNext(node);
      else
        first = node;
      last = node;
    }
    // Possible only now that all siblings are read, since a former name may clash with a later
    // one.
    if (!_options.fromSettings && !CheckFormerNames(first, where)) {
      QorReleaseCmdChain(std::exchange(first, nullptr));
      return false;
    }
    return true;
  }


 private:
  const QorTreeReadOptions& _options;
  QorString& _error;
};

}  // namespace

// The nodes after a parentless node are saved with it as "next"; for a node with a parent they are
// its siblings and are left out.
QorSettingTree QorWriteCmdTree(const QorCmdAccess& node) {
  QorSettingTree tree = WriteNode(node);
  if (!node.GetParent() && node.GetNext()) tree.Set("next", WriteChain(node.GetNext()));
  return tree;
}

// Appends the node's text to json, which may already hold other text. Forms not used by this
// encoding are dropped at the end, so encoding two different trees in turn writes each in full.
bool QorEncodeCmdTree(const QorCmdAccess& node, std::string& json, QorString& problem) {
  static std::uint64_t uses = 0;
  const std::uint64_t use = ++uses;
  const std::size_t start = json.size();
  bool encoded = false;
  {
    // The encoder lives only in this block, so it is gone before json is shortened below.
    NodeEncoder encoder(json, use);
    encoded = encoder.Node(node, 0, true);
    if (!encoded) problem = encoder.Problem();
  }
  if (!encoded) {
    // Takes back the partial text; what stood in json before the call stays.
    json.resize(start);
    return false;
  }
  // The forms of sections that left the tree go with them.
  std::erase_if(KeptForms(), [use](const auto& form) { return form.second.use != use; });
  return true;
}

QorCmdAccess* QorReadCmdTree(const QorSettingTree& tree, const std::string& where,
                             const QorTreeReadOptions& options, const char* kind, QorString& error) {
  // Cleared first, since Fail writes only into an empty text and an old problem would hide the new
  // one.
  error = QorString();
  NodeReader reader(options, error);
  QorCmdAccess* node = reader.Read(tree, where, kind);
  // The definition has no "next" member, so its node is complete here.
  if (!node || !options.fromSettings) return node;
  QorCmdAccess* next = nullptr;
  // The nodes that follow are read with the same known kind as the first. If one of them fails,
  // the first node is released too.
  if (!reader.ReadChain(tree, where, "next", kind, next)) {
    node->Release();
    return nullptr;
  }
  node->SetNext(next);
  return node;
}

QorCmdAccess* QorReadCmdTree(const QorSettingTree& tree, const std::string& where,
                             const QorTreeReadOptions& options, QorString& error) {
  return QorReadCmdTree(tree, where, options, nullptr, error);
}

void QorReleaseCmdChain(QorCmdAccess* node) {
  while (node) {
    // The next node is fetched and the link cut before the release, because node may be gone
    // afterwards. A null chain is fine and does nothing.
    QorCmdAccess* next = node->GetNext();
    node->SetNext(nullptr);
    node->Release();
    node = next;
  }
}

QorCmdAccess* QorReadCmdList(const QorSettingTree& list, const std::string& where,
                             const QorTreeReadOptions& options, const char* kind, QorString& error) {
  error = QorString();
  NodeReader reader(options, error);
  QorCmdAccess* first = nullptr;
  // The result is not needed: a failed read leaves first null. An empty list gives null as well,
  // so callers tell the two apart by error.
  reader.ReadList(list, where, kind, first);
  return first;
}

// ----- The classes settings repositories keep -----

namespace {

HRESULT WriteAccess(QorBaseUnknown* object, QorSettingTree& tree) {
  auto* node = dynamic_cast<QorCmdAccess*>(object);
  if (!node) return E_INVALIDARG;
  tree = QorWriteCmdTree(*node);
  return S_OK;
}

// Both failures answer E_INVALIDARG; problem is filled in only when the tree itself cannot be
// written, not when the object is no command node.
HRESULT EncodeAccess(QorBaseUnknown* object, std::string& json, QorString& problem) {
  auto* node = dynamic_cast<QorCmdAccess*>(object);
  if (!node) return E_INVALIDARG;
  return QorEncodeCmdTree(*node, json, problem) ? S_OK : E_INVALIDARG;
}

// Sets object only on success, and the caller then owns the node. Messages start from "node", as
// in "node.children[0].name: missing".
HRESULT ReadAccess(const QorSettingTree& tree, QorBaseUnknown*& object) {
  QorString error;
  QorTreeReadOptions options;
  options.fromSettings = true;
  QorCmdAccess* node = QorReadCmdTree(tree, "node", options, error);
  if (!node) {
    QorReportError("A saved command tree cannot be read: " + error);
    return E_FAIL;
  }
  object = node;
  return S_OK;
}

// Each kind is recorded under its own class name ("QorCmdWorkshop" for the preference tree).
const QorSettingObjectEntry accessEntries[] = {
    {"QorCmdAccess", WriteAccess, ReadAccess, EncodeAccess},
    {"QorCmdContainer", WriteAccess, ReadAccess, EncodeAccess},
    {"QorCmdStarter", WriteAccess, ReadAccess, EncodeAccess},
    {"QorCmdGhostStarter", WriteAccess, ReadAccess, EncodeAccess},
    {"QorCmdWorkbench", WriteAccess, ReadAccess, EncodeAccess},
    {"QorCmdWorkshop", WriteAccess, ReadAccess, EncodeAccess},
    {"QorAfrBottomToolbar", WriteAccess, ReadAccess, EncodeAccess}};

}  // namespace
