#include "tests/skcompat/raster/ReferenceCoverage.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace orrery::test {

::testing::AssertionResult coverageNear(const std::vector<uint8_t>& actual, const nlohmann::json& answer,
                                        int width, int tolerance, int allowedMisses) {
    if (!answer.contains("alpha") || answer["alpha"].size() != actual.size()) {
        return ::testing::AssertionFailure() << "reference answer unusable: " << answer.dump().substr(0, 200);
    }
    std::ostringstream misses;
    int missCount = 0;
    int worst = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        const int difference = std::abs(int(actual[i]) - answer["alpha"][i].get<int>());
        worst = std::max(worst, difference);
        if (difference > tolerance && missCount++ < 8) {
            misses << " (" << int(i) % width << "," << int(i) / width << "): " << int(actual[i]) << " vs "
                   << answer["alpha"][i].get<int>() << ";";
        }
    }
    if (missCount <= allowedMisses) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << missCount << " pixels beyond " << tolerance << ", worst " << worst << ":" << misses.str();
}

} // namespace orrery::test
