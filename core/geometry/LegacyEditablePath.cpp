#include "core/geometry/LegacyEditablePath.h"

#include "core/geometry/Path.h"
#include "include/core/SkPath.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

std::string pointText(const num2<double>& p) {
    std::ostringstream text;
    text << '(' << p.x << ',' << p.y << ')';
    return text.str();
}

} // namespace

LegacyEditablePath::LegacyEditablePath(const BasePath& b) {
    setPath(b);
}

LegacyEditablePath::LegacyEditablePath(const orrery::Path& p) {
    path.addPath(p, false);
}

int LegacyEditablePath::getIndexForEntry(const BasePath::Entry& e) const {
    const auto& entries = path.getEntries();
    const auto found = std::find(entries.begin(), entries.end(), e);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

orrery::SelectionType LegacyEditablePath::selectionTypeFromIndexType(BasePath::PathPointType t) {
    switch (static_cast<int32_t>(t)) {
    case 0:
    case 1:
    case 2:
    case 5:
        return orrery::SelectionType::Point;
    case 4:
    case 6:
        return orrery::SelectionType::Handle;
    default:
        return orrery::SelectionType::Other;
    }
}

void LegacyEditablePath::dump() const {
    spdlog::debug("-----START PATH DEBUG-----");
    for (const BasePath::Entry& entry : path.getEntries()) {
        switch (entry.type) {
        case SkPath::kMove_Verb:
            spdlog::debug("UID: {}, kMove_Verb: {}", entry.uid, pointText(entry.pt));
            break;
        case SkPath::kLine_Verb:
            spdlog::debug("kLine_Verb");
            break;
        case SkPath::kQuad_Verb:
            spdlog::debug("kQuad_Verb");
            break;
        case SkPath::kCubic_Verb:
            spdlog::debug("UID: {}, kCubic_Verb, in: {} out: {} pt: {} pos locked: {} weight locked: {}",
                          entry.uid, pointText(entry.in), pointText(entry.out), pointText(entry.pt),
                          entry.posLocked, entry.weightLocked);
            break;
        case SkPath::kClose_Verb:
            spdlog::debug("kClose_Verb");
            break;
        default:
            break;
        }
    }
}

orrery::editable::EditablePath convertLegacyEditablePath(const LegacyEditablePath& legacy) {
    return orrery::editable::EditablePath(legacy.rawPath().generatePath());
}
