#pragma once

#include "core/scene/s11n/FileRecords.h"
#include "core/scene/s11n/Node.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace s11n {

struct Asset;

// The kind of a scene fragment; it decides the fragment's resource type.
enum class SerializeAction : int {
    Export = 0,
    Cut = 2,
    Copy = 3,
    PasteSpecial = 5,
    Duplicate = 6,
};

// "orrery.component." and the action's word; "orrery.component.unknown" for any other value.
std::string resourceTypeFor(SerializeAction action);

// A whole scene file or a fragment of one, as plain records. The scene fills and reads it, migration
// rewrites it in place, and the application turns it into JSON text and back.
struct File {
    File();
    ~File();
    File(File&&) noexcept;
    File& operator=(File&&) noexcept;
    File(const File&);
    File& operator=(const File&);

    nlohmann::json encode() const;
    // Never reports an error of its own: wrong kinds keep defaults. A tag's non-string node id and an
    // attribute's malformed child expression let the JSON library's type error through, and callers
    // treat the document as invalid.
    static File decode(const nlohmann::json& json);

    // Only in copy fragments: the copying scene's session.
    std::optional<uint32_t> sessionId;
    std::string resourceType;
    std::string version;
    std::string activeComp;
    std::vector<Node> nodes;
    std::vector<NodeMeta> nodeMeta;
    std::vector<Connection> connections;
    std::vector<Asset> assets;
    std::vector<Tag> tags;
    // Composition id to the attributes on its control centre.
    std::unordered_map<std::string, ControlCenter> controlCenter;
    RulerGuides rulers;
    int32_t backgroundMode = 0;
    // Read from older files only; never written.
    TimelineMarkers timelineMarkers;
    // Set once migration has run on the records, which then hold the current format whatever version
    // they were written with; encoded, such a record never names a version older than the current one.
    // Not part of the file.
    bool migrated = false;
};

} // namespace s11n
