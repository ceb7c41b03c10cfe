#pragma once

#include <array>
#include <string>

class NodeClassRegistry;

namespace orrery {

class IShaderProvider;
class ITextureProvider;

// Binds one type name to its class in the registry; the two provider-holding types take their provider.
using NodeTypeBinder = void (*)(NodeClassRegistry& registry, const std::string& type,
                                IShaderProvider* shaders, ITextureProvider* textures);

// One node type: the persistent name that scene files, commands and scripts use, the class it makes,
// and how it is bound. A row whose class is not built yet has no binder: nodes of its type are made
// by the nearest bound type above it in the definitions, or as plain nodes.
struct NodeTypeRow {
    const char* type;
    const char* className;
    NodeTypeBinder bind;
};

// Every node type, in binding order.
const std::array<NodeTypeRow, 371>& nodeTypeTable();

} // namespace orrery
