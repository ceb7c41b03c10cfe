#pragma once

#include <string>

namespace orrery::test {

// Absolute path of a fixture under tests/data/.
inline std::string dataPath(const std::string& relative) {
    return std::string(ORRERY_TEST_DATA_DIR) + "/" + relative;
}

} // namespace orrery::test
