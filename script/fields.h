// Component.field and op:Component.operation as a script names them: looked up in the
// registry's schemas, and a field's value compared with the word a script wants.
#pragma once

#include <string>
#include <utility>

#include "platform/component.h"
#include "script/words.h"

namespace script::detail {

// A target word that is read as Component.field when no object has that name.
bool isFieldTarget(const std::string& s);
std::string kindOf(const std::string& ref);
const engine::Schema& schemaOf(const engine::Registry& r, const std::string& kind);
// Component.field: the field's description, or Malformed naming what is unknown.
const engine::FieldDesc& fieldOf(const engine::Registry& r, const std::string& ref);
// op:Component.operation: the kind and the operation, or Malformed naming what is unknown.
std::pair<std::string, std::string> opOf(const engine::Registry& r, const std::string& word);
// The value a field holds on a fresh component of its kind. Its alternative is the kind of
// value the field holds, so the checks before a script runs judge wanted values by the same
// rule as the comparison when the line runs.
engine::FieldValue freshValue(const engine::Registry& r, const std::string& ref, const engine::FieldDesc& f);
// Compares a field's value with the wanted word, read as that kind of value: "" when they
// agree, the failure when not; Malformed when the word cannot be such a value.
std::string compareField(const engine::FieldValue& v, const std::string& ref, const engine::FieldDesc& desc,
                         const Word& want);

}  // namespace script::detail
