#pragma once

#include "core/graph/NodeRegistry.h"

#include <nlohmann/json.hpp>

namespace orrery::test {

// The shipped node definitions file, parsed.
nlohmann::json shippedDefinitionsJson();

// The shipped node definitions in a registry that is the current one while the object lives, with the
// node classes that exist bound to their types as the application binds them: migration and the node
// classes find them as they do in the application. The script engine runs, as it does there: the
// scripted nodes make their isolates as they are set up.
class ShippedDefinitions {
public:
    ShippedDefinitions();

    NodeRegistry registry;
};

} // namespace orrery::test
