#pragma once

#include <string>

class NodeBase;

// Names an asset by its node and, optionally, one item inside it.
struct AssetId {
    NodeBase* node = nullptr;
    std::string item;

    bool operator==(const AssetId&) const = default;
};
