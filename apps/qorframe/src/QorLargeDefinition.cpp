/*
 * Generates a large synthetic frame definition and writes it as JSON. MakePlan divides the
 * requested totals over the levels of the tree; Generator then builds the frame's commands, the
 * global sections, and the workshops with their workbenches. Headers, apps and favourites pile up
 * in members along the way and join the document at the end. Every choice comes from one random
 * engine with a fixed seed, so the same sizes give the same definition, and adding, removing or
 * moving a single draw changes what follows it.
 */
#include "QorLargeDefinition.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// UniqueTitle combines these 20 verbs with the 40 adjectives and 60 nouns below, which makes
// 48,000 different titles. A shorter list lowers that number.
const char* const Verbs[] = {"Create",  "Edit",  "Insert", "Project", "Split",   "Join",   "Offset",
                             "Align",   "Blend", "Scale",  "Replace", "Check",   "Export", "Import",
                             "Analyse", "Trim",  "Extend", "Mirror",  "Pattern", "Convert"};
const char* const Adjectives[] = {
    "Linear",   "Radial",   "Planar",  "Swept",  "Ruled",   "Smooth",   "Sharp",  "Offset",
    "Variable", "Constant", "Free",    "Fixed",  "Partial", "Full",     "Local",  "Global",
    "Inner",    "Outer",    "Upper",   "Lower",  "Draft",   "Tangent",  "Normal", "Parallel",
    "Curved",   "Stepped",  "Twisted", "Hollow", "Solid",   "Thin",     "Thick",  "Closed",
    "Open",     "Nested",   "Grouped", "Mixed",  "Quick",   "Detailed", "Simple", "Complex"};
const char* const Nouns[] = {
    "Profile", "Edge",    "Face",      "Surface",   "Curve",  "Point",   "Plane",    "Axis",    "Sketch",
    "Body",    "Shell",   "Rib",       "Slot",      "Hole",   "Pocket",  "Pad",      "Groove",  "Shaft",
    "Fillet",  "Chamfer", "Draft",     "Thread",    "Spring", "Gear",    "Cam",      "Boss",    "Web",
    "Flange",  "Bend",    "Seam",      "Weld",      "Bolt",   "Nut",     "Washer",   "Pin",     "Bracket",
    "Frame",   "Beam",    "Panel",     "Sheet",     "View",   "Section", "Detail",   "Label",   "Note",
    "Table",   "Symbol",  "Dimension", "Tolerance", "Datum",  "Layer",   "Material", "Texture", "Light",
    "Camera",  "Scene",   "Mesh",      "Cloud",     "Grid",   "Path"};
// Titles that many workbenches give a command of their own.
const char* const CommonTitles[] = {
    "Mirror",  "Pattern",  "Fillet", "Chamfer", "Offset",     "Project", "Measure", "Section",
    "Extrude", "Revolve",  "Sweep",  "Loft",    "Split",      "Join",    "Trim",    "Extend",
    "Scale",   "Rotate",   "Move",   "Copy",    "Delete",     "Hide",    "Show",    "Isolate",
    "Group",   "Ungroup",  "Align",  "Snap",    "Properties", "Update",  "Analyse", "Check",
    "Repair",  "Simplify", "Export", "Import",  "Point",      "Line",    "Plane",   "Axis"};
const char* const Categories[] = {"File",   "Edit",     "View",      "Selection", "Sketch",   "Constraints",
                                  "Solids", "Surfaces", "Analysis",  "Drawing",   "Assembly", "Rendering",
                                  "Tools",  "Measure",  "Transform", "Insert"};
const char* const Icons[] = {"I_Line",    "I_Circle", "I_Arc",    "I_Rectangle", "I_Spline",  "I_Extrude",
                             "I_Revolve", "I_Fillet", "I_Mirror", "I_Pattern",   "I_Measure", "I_Section"};
const char* const Keys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Takes the array by reference, so the length comes from its type and a plain pointer does not
// compile. The answer is an int because it serves as a bound for Random.
template <typename T, std::size_t N>
constexpr int CountOf(const T (&)[N]) {
  return static_cast<int>(N);
}

// Pads with zeros but never cuts: ("Cmd", 7, 3) gives "Cmd007" and ("Cmd", 1234, 3) gives
// "Cmd1234".
std::string Numbered(const char* prefix, int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return prefix + digits;
}

// The sizes spread over the levels of the tree.
struct Plan {
  int globalSections;
  int sectionsPerWorkshop;
  // One entry per workbench, numbered from 0 across all workshops, as is headersOfWorkbench.
  std::vector<int> sectionsOfWorkbench;
  int frameHeaders;
  std::vector<int> headersOfWorkbench;
};

// The first shares take the remainder, so they add up to the total: 10 over 4 gives 3, 3, 2, 2.
// With no parts the answer is empty and nothing is divided by zero.
std::vector<int> Spread(int total, int parts) {
  std::vector<int> shares(static_cast<std::size_t>(parts), parts ? total / parts : 0);
  for (int i = 0; parts && i < total % parts; ++i) ++shares[static_cast<std::size_t>(i)];
  return shares;
}

// With 1,000 sections, 10 workshops and 100 workbenches: 20 global sections, 80 / 10 = 8 per
// workshop, and the other 900 make 9 per workbench. Workbenches get the total less what was really
// handed out, so whatever the integer divisions drop ends up with them.
Plan MakePlan(const QorLargeDefinitionSizes& sizes) {
  Plan plan;
  plan.globalSections = std::max(1, sizes.sections / 50);
  plan.sectionsPerWorkshop = sizes.sections * 8 / 100 / std::max(1, sizes.workshops);
  plan.sectionsOfWorkbench = Spread(
      sizes.sections - plan.globalSections - plan.sectionsPerWorkshop * sizes.workshops, sizes.workbenches);
  plan.frameHeaders = sizes.headers / 10;
  plan.headersOfWorkbench = Spread(sizes.headers - plan.frameHeaders, sizes.workbenches);
  return plan;
}

class Generator {
 public:
  explicit Generator(const QorLargeDefinitionSizes& sizes) : _sizes(sizes), _plan(MakePlan(sizes)) {}

  Json Build() {
    Json definition;
    definition["frame"] = {{"title", "Generated frame"},
                           {"releaseName", "Large generated definition"},
                           {"currentWorkshop", WorkshopName(1)}};
    // Must come before any section is built, since Section picks from _frameCommands.
    for (int i = 0; i < _plan.frameHeaders; ++i) _frameCommands.push_back(AddHeader("Frm", i, ""));
    definition["sections"] = GlobalSections();
    definition["workshops"] = Workshops();
    // Moved only now because Workshops() still adds to all three lists. The move empties them, so
    // a Generator builds one definition.
    definition["headers"] = std::move(_headers);
    definition["apps"] = std::move(_apps);
    definition["favourites"] = std::move(_favourites);
    return definition;
  }

 private:
  // bound must be above 0, as it is the divisor. The plain remainder is used on purpose of
  // repeatability: the engine's sequence is fixed by the standard, while that of the library's
  // distributions is not.
  int Random(int bound) { return static_cast<int>(_random() % static_cast<unsigned>(bound)); }

  std::string UniqueTitle() {
    // Counts like a number with mixed digits, the verb changing fastest: 0 is "Create Linear
    // Profile", 21 is "Edit Radial Profile", 800 is "Create Linear Edge". Titles repeat after
    // 48,000.
    int n = _titles++;
    int verbs = CountOf(Verbs), adjectives = CountOf(Adjectives);
    return std::string(Verbs[n % verbs]) + " " + Adjectives[(n / verbs) % adjectives] + " " +
           Nouns[(n / verbs / adjectives) % CountOf(Nouns)];
  }

  std::string AddHeader(const std::string& prefix, int index, const std::string& origin) {
    std::string id = prefix + Numbered("Cmd", index + 1, 3);
    Json header = {{"id", id}};
    // About 15 headers in 100 share a common title. Only the chosen branch runs, so the title
    // counter moves on for the others alone.
    header["title"] =
        Random(100) < 15 ? std::string(CommonTitles[Random(CountOf(CommonTitles))]) : UniqueTitle();
    header["category"] = Categories[Random(CountOf(Categories))];
    header["help"] = "Help of " + id;
    header["icon"] = Icons[Random(CountOf(Icons))];
    if (Random(100) < 5) header["accelerator"] = std::string("Ctrl+Alt+") + Keys[Random(CountOf(Keys))];
    if (Random(100) < 4) header["visible"] = false;
    // The frame's own commands pass an empty origin and get no such key; a workbench's commands
    // carry its name.
    if (!origin.empty()) header["origin"] = origin;
    header["library"] = "qorframe";
    header["class"] = "QorSampleCommand";
    header["argument"] = id;
    _headers.push_back(std::move(header));
    return id;
  }

  // A section of three groups; about one starter in five starts one of the frame's own commands.
  Json Section(const std::string& name, const std::vector<std::string>& own, std::size_t& next) {
    Json groups = Json::array();
    for (int g = 1; g <= 3; ++g) {
      Json starters = Json::array();
      int count = 6 + Random(5);
      for (int s = 1; s <= count; ++s) {
        // An empty own list makes every starter a shared one, without a draw, and keeps the
        // remainder below from dividing by zero. next belongs to the caller and runs on from
        // section to section, so a workbench's commands are taken in turn and start over once all
        // are used.
        bool shared = own.empty() || Random(100) < 20;
        const std::string& command =
            shared ? _frameCommands[static_cast<std::size_t>(Random(static_cast<int>(_frameCommands.size())))]
                   : own[next++ % own.size()];
        // The number keeps names apart when a group draws the same command twice: "S01FrmCmd001",
        // "S02FrmCmd001".
        Json starter = {{"name", Numbered("S", s, 2) + command}, {"command", command}};
        // Gives 0.25, 0.5, 0.75 or 1.
        if (Random(100) < 10) starter["weight"] = 0.25 * (1 + Random(4));
        starters.push_back(std::move(starter));
      }
      groups.push_back({{"name", name + Numbered("Group", g, 1)}, {"children", std::move(starters)}});
    }
    Json section = {{"name", name}, {"title", name}, {"children", std::move(groups)}};
    if (Random(100) < 30) section["representation"] = "AfrActionBarSection";
    return section;
  }

  Json GlobalSections() {
    Json sections = Json::array();
    std::size_t next = 0;
    for (int i = 1; i <= _plan.globalSections; ++i)
      sections.push_back(Section(Numbered("Global", i, 2), _frameCommands, next));
    return sections;
  }

  static std::string WorkshopName(int index) { return Numbered("Workshop", index, 2); }

  // name is unique in the whole definition because it starts with the workshop's; index is the
  // position in the plan's lists. The commands are created before the sections that start them.
  Json Workbench(const std::string& name, int index) {
    std::vector<std::string> own;
    for (int h = 0; h < _plan.headersOfWorkbench[static_cast<std::size_t>(index)]; ++h)
      own.push_back(AddHeader(name, h, name));
    Json sections = Json::array();
    std::size_t next = 0;
    for (int s = 1; s <= _plan.sectionsOfWorkbench[static_cast<std::size_t>(index)]; ++s)
      sections.push_back(Section(name + Numbered("Tools", s, 2), own, next));
    _apps.push_back({{"name", name + "App"}, {"workbench", name}});
    if (_favourites.size() < 12) _favourites.push_back(name);
    return {{"name", name},
            {"title", "Workbench " + name.substr(name.size() - 5)},
            {"sections", std::move(sections)}};
  }

  Json Workshops() {
    Json workshops = Json::array();
    std::vector<int> benches = Spread(_sizes.workbenches, _sizes.workshops);
    // Runs on across workshops to match the plan: with 100 workbenches in 3 workshops the shares
    // are 34, 33 and 33, and the second workshop starts at index 34.
    int benchIndex = 0;
    for (int w = 1; w <= _sizes.workshops; ++w) {
      std::string name = WorkshopName(w);
      Json sections = Json::array();
      std::size_t next = 0;
      for (int s = 1; s <= _plan.sectionsPerWorkshop; ++s)
        sections.push_back(Section(name + Numbered("Bar", s, 2), {}, next));
      Json workbenches = Json::array();
      for (int b = 1; b <= benches[static_cast<std::size_t>(w - 1)]; ++b)
        workbenches.push_back(Workbench(name + Numbered("Bench", b, 2), benchIndex++));
      workshops.push_back({{"name", name},
                           {"title", "Workshop " + std::to_string(w)},
                           {"sections", std::move(sections)},
                           {"workbenches", std::move(workbenches)}});
    }
    return workshops;
  }

  QorLargeDefinitionSizes _sizes;
  Plan _plan;
  std::mt19937 _random{20240611u};
  int _titles = 0;
  std::vector<std::string> _frameCommands;
  // Started as arrays so that a list left empty is written as [] and not as null.
  Json _headers = Json::array();
  Json _apps = Json::array();
  Json _favourites = Json::array();
};

}  // namespace

std::string QorWriteLargeDefinition(const std::string& path, const QorLargeDefinitionSizes& sizes) {
  // Refused before the file is opened, so an existing file is not emptied. At least 10 headers per
  // workbench also means at least one frame command, which Section needs for its draws.
  if (sizes.workshops < 1 || sizes.workbenches < sizes.workshops || sizes.headers < sizes.workbenches * 10)
    return "the sizes of the large definition do not fit together";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return path + ": cannot be written (" + std::strerror(errno) + ")";
  file << Generator(sizes).Build().dump() << '\n';
  // Closing writes out what is still buffered, so the test after it also catches a failure at the
  // very end, such as a full disk.
  file.close();
  if (!file) return path + ": cannot be written (" + std::strerror(errno) + ")";
  return {};
}
