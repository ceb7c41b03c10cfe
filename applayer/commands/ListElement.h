#pragma once

#include <string>

class Api;
class Attribute;

namespace orrery {

// The list element that the path text names; null when there is none or its parent is not a list.
Attribute* findListElement(Api* api, const std::string& pathText);

} // namespace orrery
