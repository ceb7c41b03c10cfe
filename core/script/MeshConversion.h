#pragma once

#include "core/geometry/PolyMesh.h"

#include <v8-forward.h>

#include <memory>
#include <optional>
#include <string>

namespace orrery {

struct JSMaterial;
struct JSMesh;

// The drawable of a script "Path" or "Mesh" object: a path as an unstyled mesh (empty when it has no
// points); a mesh's single entry as that entry's styled mesh, two or more entries as submeshes of an
// unstyled root (the script mesh's own child meshes are not converted). Nothing, with the error line
// "Object was not a Mesh.", for any other object.
std::optional<PolyMesh> meshFromV8(v8::Isolate* isolate, v8::Local<v8::Object>& object);

// The script record of a drawable: one entry with its geometry and the colours, width and trim of its
// fill and stroke, and one child per submesh. Never null.
std::unique_ptr<JSMesh> v8MeshFromPolyMesh(const PolyMesh& mesh);

// Styles the mesh from the material: a fill of the parsed fill colour, or none; a default stroke with the
// parsed colour and the width, and the trim when it is on, or none.
void applyMaterial(PolyMesh& mesh, const JSMaterial& material);

// The value as the script language's JSON.stringify writes it in the current context: "undefined" for
// what it writes as undefined, and empty for an empty handle or when writing throws.
std::string v8ToJsonString(v8::Isolate* isolate, v8::Local<v8::Value> value);

} // namespace orrery
