#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace orrery {

// The file parsed as one JSON document without comments: null when it cannot be opened, the
// library's discarded value when it is not valid JSON.
nlohmann::json jsonFromFile(const std::string& path);

} // namespace orrery
