#pragma once

// Frame-internal: the loaders of the definition file's sections. The frame parses the definition file
// (see docs/definition.md) and hands each section to the piece that owns it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "QorSettingTree.h"
#include "QorString.h"

// Each answers an empty string when all went well, else an error naming the place, e.g.
// "apps[2].workbench: no workbench \"Nowhere\"". `definition` is the parsed document without the members
// read while it was parsed; `workshops` is the definition's "workshops" member, or null when it has none.
QorString QorLoadWorkbenchDefinitions(const nlohmann::json& definition, const QorSettingTree* workshops);

// Reads the definition's "headers" member while the file is parsed, from the parser's events, so that no
// parsed document ever holds the thousands of headers of a large definition. Load then answers an empty
// string when every header could be read, else the first problem with its place
// ("headers[12].accelerator: not a string"), and makes the headers only when all of them could be read.
class QorHeaderDefinitionReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  QorHeaderDefinitionReader();
  ~QorHeaderDefinitionReader() override;
  QorHeaderDefinitionReader(const QorHeaderDefinitionReader&) = delete;
  QorHeaderDefinitionReader& operator=(const QorHeaderDefinitionReader&) = delete;

  // The member begins: what an earlier "headers" member gave is forgotten, as the parsed document would.
  void Restart();
  QorString Load();

  // The events of the member's value.
  bool null() override;
  bool boolean(bool value) override;
  bool number_integer(number_integer_t value) override;
  bool number_unsigned(number_unsigned_t value) override;
  bool number_float(number_float_t value, const string_t& text) override;
  bool string(string_t& value) override;
  bool binary(binary_t& value) override;
  bool start_object(std::size_t elements) override;
  bool key(string_t& value) override;
  bool end_object() override;
  bool start_array(std::size_t elements) override;
  bool end_array() override;
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& failure) override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

void QorClearHeaderRegistry();     // drops every header (frame reset, tests)
void QorClearWorkbenchRegistry();  // drops every workbench and app (frame reset, tests)
