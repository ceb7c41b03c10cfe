#pragma once

#include "core/geometry/BasePath.h"
#include "core/geometry/editable/EditablePath.h"

#include <cstdint>

namespace orrery {
struct Path;

// How a path tool selects a point.
enum class SelectionType : int32_t { Point = 0, Other = 1, Handle = 2 };
} // namespace orrery

// The editable path of older scenes, kept so that they can still be read.
class LegacyEditablePath {
public:
    LegacyEditablePath() = default;
    explicit LegacyEditablePath(const BasePath& b);
    explicit LegacyEditablePath(const orrery::Path& p);

    // Legacy paths never compare equal: a consumer must always take a new one.
    bool operator==(const LegacyEditablePath&) const { return false; }

    void setPath(const BasePath& b) { path = b; }
    const BasePath& rawPath() const { return path; }
    void removeEntry(unsigned long uid) { path.remove(uid); }
    // Position of the first entry equal to e (uids aside), or -1.
    int getIndexForEntry(const BasePath::Entry& e) const;
    static orrery::SelectionType selectionTypeFromIndexType(BasePath::PathPointType t);
    // Writes the entries to the debug log.
    void dump() const;

    BasePath path;
};

// The current editable path of the outline that the legacy path's entries generate; nothing else of the
// legacy model (uids, selection) passes over.
orrery::editable::EditablePath convertLegacyEditablePath(const LegacyEditablePath& legacy);
