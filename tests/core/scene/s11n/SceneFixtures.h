#pragma once

#include "core/scene/s11n/File.h"

#include <nlohmann/json.hpp>

#include <string>

namespace orrery::test {

// The parsed text of a scene file under tests/data/scene/; the discarded value when it is not JSON.
nlohmann::json sceneJson(const std::string& name);
// The decoded record of a scene file under tests/data/scene/.
s11n::File sceneFile(const std::string& name);
// The decoded record of JSON text written in a test.
s11n::File fileFromText(const std::string& text);

// The first node record of that id; fails the test when there is none.
s11n::Node& nodeById(s11n::File& file, const std::string& id);
// The children of the first hierarchy entry of that id; empty when there is none.
std::vector<std::string> childrenOf(const s11n::File& file, const std::string& id);
// Every connection as "from -> to", in file order.
std::vector<std::string> connectionTexts(const s11n::File& file);

} // namespace orrery::test
