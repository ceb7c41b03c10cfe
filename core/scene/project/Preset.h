#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A preset: JSON that describes a small node network to add to the scene. These records only read
// it; the import command builds the nodes.
namespace orrery {

struct PresetKeyframe {
    nlohmann::json value;
    // An easing mode, 0 to 34.
    int32_t easing = 0;

    // A number, or an object with "value" and an optional integer "easing".
    static std::optional<PresetKeyframe> fromJson(const nlohmann::json& json);
};

struct PresetAnimation {
    std::map<int32_t, PresetKeyframe> keyframes;
    int32_t looping = 0;

    // An object of keyframes under keys that begin with a frame number; none without keyframes.
    // Throws the JSON library's type error when "looping" is not a number.
    static std::optional<PresetAnimation> fromJson(const nlohmann::json& json);
};

struct PresetNode {
    // Out of line: the members hold pairs with PresetNode itself, which is complete only after the class.
    PresetNode();
    ~PresetNode();
    PresetNode(const PresetNode&);
    PresetNode(PresetNode&&) noexcept;
    PresetNode& operator=(const PresetNode&);
    PresetNode& operator=(PresetNode&&) noexcept;

    std::string id;
    std::string type;
    std::map<std::string, nlohmann::json> setValues;
    // (attribute, source) pairs.
    std::vector<std::pair<std::string, std::string>> connections;
    // (attribute, attribute of the node driving it, target) triples.
    std::vector<std::tuple<std::string, std::string, std::string>> walkConnections;
    std::vector<std::pair<std::string, PresetNode>> subnodes;
    std::vector<PresetNode> children;
    std::map<std::string, nlohmann::json> config;
    std::vector<std::pair<std::string, PresetAnimation>> animations;

    // A type name, or an object with a string "type"; members are read in key order. Throws the JSON
    // library's type error for a "walk-connect:a:b" member that is not a string and for an
    // animation's "looping" that is not a number.
    static std::optional<PresetNode> fromJson(const nlohmann::json& json);
};

struct Preset {
    std::vector<PresetNode> nodes;

    // An array of node entries, or an object whose "nodes" is one.
    static std::optional<Preset> fromJson(const nlohmann::json& json);
    // Appends every element of the value that is a node, skipping the others.
    static void parseNodes(Preset& preset, const nlohmann::json& json);
};

} // namespace orrery
