/*
 * Builds the frame definition as one JSON text by plain string appending, so commas and closing
 * brackets are placed by hand. Headers come first, then global sections, workshops with their
 * workbenches' sections, and last the registry. Two running counters, one for commands and one for
 * sections, carry on from part to part, so the parts must be generated in this order.
 */
#pragma once

// A generated definition of a large frame (docs/definition.md): headers, global sections and workbenches
// whose sections hold one starter per header, and the registry entries of the workbenches.

#include <string>

struct QorBenchFrameSize {
  int headers = 20000;
  int sections = 1000;
  int workbenches = 100;
  // Workbenches per workshop.
  int workbenchesPerWorkshop = 20;
};

inline std::string QorBenchCommandId(int i) {
  return "Cmd" + std::to_string(i) + "Hdr";
}

// Sections 0 .. sections/2 - 1 are global; the others are spread over the workbenches. Each section holds
// groups of up to 8 starters; the starters use the headers in turn.
inline std::string QorGenerateFrameDefinition(const QorBenchFrameSize& size) {
  std::string text = R"({"frame": {"title": "Bench", "currentWorkshop": "Workshop0"}, "headers": [)";
  for (int i = 0; i < size.headers; ++i) {
    std::string id = QorBenchCommandId(i);
    text += (i ? ",\n" : "\n") + std::string(R"({"id": ")") + id + R"(", "title": "Command )" +
            std::to_string(i) + R"(", "category": "Category)" + std::to_string(i % 50) + R"(", "icon": "I_)" +
            id + R"("})";
  }
  text += "],\n";
  // Rounded up so that the sections have room for all headers: 20000 over 1000 gives 20. The
  // section count must not be zero.
  int perSection = (size.headers + size.sections - 1) / size.sections;
  int command = 0;
  // Advances the shared command counter, so no header gets two starters and sections must be
  // requested in output order. Once the headers run out, a section has no children.
  auto section = [&](int s) {
    std::string out = R"({"name": "Section)" + std::to_string(s) + R"(", "title": "Section )" +
                      std::to_string(s) + R"(", "representation": ")" + (s % 2 ? "AfrActionBarSection" : "") +
                      R"(", "children": [)";
    bool groupOpen = false;
    for (int i = 0; i < perSection && command < size.headers; ++i, ++command) {
      // With 20 starters, groups open at 0, 8 and 16 and hold 8, 8 and 4; opening a later group
      // first closes the previous one.
      if (i % 8 == 0) {
        out += std::string(groupOpen ? "]}," : "") + R"({"name": "Group)" + std::to_string(i / 8) +
               R"(", "children": [)";
        groupOpen = true;
      } else {
        out += ",";
      }
      out += R"({"name": "S)" + std::to_string(command) + R"(", "command": ")" + QorBenchCommandId(command) +
             R"("})";
    }
    // An empty section opened no group, so it has one level less to close.
    out += groupOpen ? "]}]}" : "]}";
    return out;
  };
  int globalSections = size.sections / 2;
  text += R"("sections": [)";
  for (int s = 0; s < globalSections; ++s) text += (s ? ",\n" : "\n") + section(s);
  text += "],\n";
  int workshops = (size.workbenches + size.workbenchesPerWorkshop - 1) / size.workbenchesPerWorkshop;
  int localSections = size.sections - globalSections;
  // Without workbenches this avoids dividing by zero, and the local sections are left out.
  int perWorkbench = size.workbenches ? (localSections + size.workbenches - 1) / size.workbenches : 0;
  int next = globalSections;
  text += R"("workshops": [)";
  for (int w = 0; w < workshops; ++w) {
    text += std::string(w ? ",\n" : "\n") + R"({"name": "Workshop)" + std::to_string(w) +
            R"(", "workbenches": [)";
    for (int b = 0; b < size.workbenchesPerWorkshop; ++b) {
      int bench = w * size.workbenchesPerWorkshop + b;
      // The last workshop may be partly filled: 45 workbenches at 20 per workshop give 20, 20 and
      // 5.
      if (bench >= size.workbenches) break;
      text +=
          std::string(b ? "," : "") + R"({"name": "Bench)" + std::to_string(bench) + R"(", "sections": [)";
      for (int s = 0; s < perWorkbench && next < size.sections; ++s, ++next)
        text += (s ? "," : "") + section(next);
      text += "]}";
    }
    text += "]}";
  }
  text += "],\n";
  text += R"("workbenches": [)";
  // The father follows from the same numbering as above: workbench 45 belongs to Workshop2.
  for (int b = 0; b < size.workbenches; ++b) {
    text += std::string(b ? "," : "") + R"({"name": "Bench)" + std::to_string(b) + R"(", "title": "Bench )" +
            std::to_string(b) + R"(", "father": "Workshop)" +
            std::to_string(b / size.workbenchesPerWorkshop) + R"("})";
  }
  text += "]}\n";
  return text;
}
