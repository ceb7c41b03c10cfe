#pragma once

#include "core/graph/AttributePath.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace s11n {

// One connection: the source (output) and destination (input) attribute paths, each the node id, "."
// and the attribute id.
struct Connection {
    nlohmann::json encode() const;
    static Connection decode(const nlohmann::json& json);

    std::string from;
    std::string to;
};

// The children of one node in the layer hierarchy, in order.
struct NodeMeta {
    nlohmann::json encode() const;
    static NodeMeta decode(const nlohmann::json& json);

    std::string nodeId;
    std::vector<std::string> children;
};

// A tag with the nodes that carry it and its child tags.
struct Tag {
    nlohmann::json encode() const;
    // A node id that is not a string lets the JSON library's type error through.
    static Tag decode(const nlohmann::json& json);

    // The "/"-joined names from the root tag.
    std::string fullPath;
    std::string name;
    std::vector<std::string> nodeIds;
    std::vector<Tag> children;
};

// One group of viewport guides.
struct RulerGuideLines {
    std::vector<double> horizontal;
    std::vector<double> vertical;
};

// The viewport's guide groups under the keys the viewport keeps them by. Positions are read back as
// whole numbers.
struct RulerGuides {
    nlohmann::json encode() const;
    static RulerGuides decode(const nlohmann::json& json);

    std::map<std::string, RulerGuideLines> groups;
};

// The attributes shown on one composition's control centre, in display order.
struct ControlCenter {
    nlohmann::json encode() const;
    static ControlCenter decode(const nlohmann::json& json);

    std::vector<AttributePath> paths;
};

// Beat-marker settings of files from older versions; read only, migration moves them into the
// compositions.
struct TimelineMarkers {
    // bpm and beatOffset are taken only from floating-point numbers: an integer keeps the default.
    static TimelineMarkers decode(const nlohmann::json& json);

    bool enableBeatMarkers = false;
    double bpm = 60.0;
    double beatOffset = 0.0;
    int32_t beatBars = 4;
};

} // namespace s11n
