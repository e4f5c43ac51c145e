#pragma once

// Frame-internal: the loaders of the definition file's sections. The frame parses the definition file
// (see docs/definition.md) and hands each section to the piece that owns it.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "QorString.h"

// Each answers an empty string when all went well, else an error naming the place, e.g.
// "headers[12].accelerator: not a string". `where` is the JSON path of the value given.
QorString QorLoadHeaderDefinitions(const nlohmann::json& headers, const std::string& where);
QorString QorLoadWorkbenchDefinitions(const nlohmann::json& definition /* whole file */);

// Reads the elements of the definition's "headers" array while the file is parsed, one at a time, so that the
// parsed document never holds the thousands of headers of a large definition: the parser hands each element
// to Take and drops it. Load then answers what QorLoadHeaderDefinitions answers for the whole array, and
// makes the headers when all of them could be read.
class QorHeaderDefinitionReader {
 public:
  QorHeaderDefinitionReader();
  ~QorHeaderDefinitionReader();
  QorHeaderDefinitionReader(const QorHeaderDefinitionReader&) = delete;
  QorHeaderDefinitionReader& operator=(const QorHeaderDefinitionReader&) = delete;

  // Forgets what was read: a later "headers" member replaces an earlier one, as in the parsed document.
  void Restart();
  // The array begins: from now on the headers come from this reader.
  void Begin();
  bool Began() const;
  // The next element of the array, in order.
  void Take(const nlohmann::json& element);
  QorString Load();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

void QorClearHeaderRegistry();     // drops every header (frame reset, tests)
void QorClearWorkbenchRegistry();  // drops every workbench and app (frame reset, tests)
