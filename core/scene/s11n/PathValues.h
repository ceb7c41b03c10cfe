#pragma once

#include <functional>
#include <string>

class Attribute;

namespace s11n {

struct Attribute;

// The stored paths of an attribute: the text values of every "filePath" attribute among it and its
// children, walked on the live attribute and its record together (list children by index, compound
// children by id).

// Replaces each stored path with what convert returns. The record's value is replaced, never written in
// place: it shares its data with the live attribute.
void convertPathValues(const ::Attribute& attribute, s11n::Attribute& record,
                       const std::function<std::string(const std::string&)>& convert);

bool hasPathValues(const ::Attribute& attribute, const s11n::Attribute& record);

} // namespace s11n
