#include "applayer/app/VersionComparison.h"

#include "core/scene/s11n/Version.h"

#include <utility>

namespace orrery {

bool isOlderVersion(std::string first, std::string second) {
    // The same comparison as the scene files' migration.
    return compareVersionStrings(std::move(first), std::move(second));
}

} // namespace orrery
