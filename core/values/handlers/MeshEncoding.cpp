#include "include/core/SkPath.h"
#include "core/values/handlers/JsonElements.h"
#include "core/values/handlers/MeshHandlers.h"
#include "core/values/handlers/StyleHandlers.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using orrery::json::findMember;

namespace {

using Address = std::vector<int>;

nlohmann::json pointJson(const SkPoint& point) {
    return handlerForType<num2<double>>()->serialize(
        Var(num2<double>{static_cast<double>(point.fX), static_cast<double>(point.fY)}));
}

nlohmann::json segmentJson(SkPath::Verb verb, std::initializer_list<SkPoint> points) {
    nlohmann::json segment{{"type", static_cast<int>(verb)}};
    if (verb == SkPath::kClose_Verb)
        return segment;
    nlohmann::json list = nlohmann::json::array();
    for (const SkPoint& point : points)
        list.push_back(pointJson(point));
    segment["points"] = std::move(list);
    return segment;
}

// The format has no conic record, so a conic is stored as the quadratics that approximate it.
void appendConic(nlohmann::json& segments, const SkPoint points[4], SkScalar weight) {
    constexpr int kPow2 = 2;
    std::array<SkPoint, 1 + 2 * (1 << kPow2)> quads{};
    const int count =
        SkPath::ConvertConicToQuads(points[0], points[1], points[2], weight, quads.data(), kPow2);
    for (int i = 0; i < count; ++i)
        segments.push_back(segmentJson(SkPath::kQuad_Verb, {quads[2 * i + 1], quads[2 * i + 2]}));
}

nlohmann::json pathJson(const SkPath& path) {
    nlohmann::json segments;
    SkPath::RawIter iter(path);
    SkPoint points[4];
    for (SkPath::Verb verb = iter.next(points); verb != SkPath::kDone_Verb; verb = iter.next(points)) {
        switch (verb) {
        case SkPath::kMove_Verb:
            segments.push_back(segmentJson(verb, {points[0]}));
            break;
        case SkPath::kLine_Verb:
            segments.push_back(segmentJson(verb, {points[1]}));
            break;
        case SkPath::kQuad_Verb:
            segments.push_back(segmentJson(verb, {points[1], points[2]}));
            break;
        case SkPath::kConic_Verb:
            appendConic(segments, points, iter.conicWeight());
            break;
        case SkPath::kCubic_Verb:
            segments.push_back(segmentJson(verb, {points[1], points[2], points[3]}));
            break;
        default:
            segments.push_back(segmentJson(SkPath::kClose_Verb, {}));
            break;
        }
    }
    return segments;
}

void writeMesh(const PolyMesh& mesh, Address& address, nlohmann::json& entries) {
    address.push_back(0);
    const Address kept = address;
    for (size_t i = 0; i < mesh.submeshes.size(); ++i) {
        address.back() = static_cast<int>(i);
        writeMesh(mesh.submeshes[i], address, entries);
        address = kept;
    }
    nlohmann::json entry = nlohmann::json::object();
    entry["address"] = address;
    entry["path"] = pathJson(mesh.geometry()->path);
    entry["fillType"] = static_cast<int>(mesh.geometry()->path.getFillType());
    if (mesh.fill)
        entry["fill"] = static_cast<const VarFill*>(handlerForType<VectorFill>())->serialize_(*mesh.fill);
    if (mesh.stroke)
        entry["stroke"] = static_cast<const VarStroke*>(handlerForType<Stroke>())->serialize_(*mesh.stroke);
    entries.push_back(std::move(entry));
}

SkPoint readPoint(const nlohmann::json& json) {
    num2<double> point{0.0, 0.0};
    Var target(&point);
    handlerForType<num2<double>>()->deserialize(json, target);
    return {static_cast<SkScalar>(point.x), static_cast<SkScalar>(point.y)};
}

// Records that cannot be used (no kind, no points, too few points, unknown kinds) are skipped.
void readSegment(const nlohmann::json& segment, SkPath& path) {
    if (!segment.is_object() || !segment.contains("type"))
        return;
    const nlohmann::json& type = segment["type"];
    const int kind = orrery::json::readInt(type);
    if (kind == SkPath::kClose_Verb) {
        path.close();
        return;
    }
    const auto points = segment.find("points");
    if (points == segment.end() || !type.is_number() || !points->is_array())
        return;
    const auto at = [&points](size_t i) { return readPoint((*points)[i]); };
    const size_t count = points->size();
    switch (kind) {
    case SkPath::kMove_Verb:
        if (count >= 1)
            path.moveTo(at(0));
        break;
    case SkPath::kLine_Verb:
        if (count >= 1)
            path.lineTo(at(0));
        break;
    case SkPath::kQuad_Verb:
        if (count >= 2)
            path.quadTo(at(0), at(1));
        break;
    case SkPath::kCubic_Verb:
        if (count >= 3)
            path.cubicTo(at(0), at(1), at(2));
        break;
    default:
        break;
    }
}

Address readAddress(const nlohmann::json& json) {
    if (!json.is_array())
        return json.get<Address>(); // raises the library's type error
    Address address;
    for (const auto& index : json)
        address.push_back(orrery::json::readInt(index));
    return address;
}

// An entry without an address has no place in the tree and is skipped.
std::optional<std::pair<Address, PolyMesh>> readEntry(const nlohmann::json& entry) {
    const auto* addressJson = findMember(entry, "address");
    if (!addressJson)
        return std::nullopt;
    Address address = readAddress(*addressJson);
    int fillType = 0;
    if (const auto* fillTypeJson = findMember(entry, "fillType"))
        fillType = orrery::json::readInt(*fillTypeJson);
    orrery::Path path;
    if (const auto* segments = findMember(entry, "path"))
        orrery::json::forEachElement(
            *segments, [&path](const nlohmann::json& segment) { readSegment(segment, path.path); });
    path.setFillRule(static_cast<SkPathFillType>(fillType & 3));
    PolyMesh mesh(path);
    if (const auto* fillJson = findMember(entry, "fill")) {
        VectorFill fill;
        Var target(&fill);
        handlerForType<VectorFill>()->deserialize(*fillJson, target);
        mesh.fill = std::move(fill);
    }
    if (const auto* strokeJson = findMember(entry, "stroke")) {
        Stroke stroke;
        Var target(&stroke);
        handlerForType<Stroke>()->deserialize(*strokeJson, target);
        mesh.stroke = std::move(stroke);
    }
    return std::make_pair(std::move(address), std::move(mesh));
}

// Walks the address down the existing children; the first index past the children places the mesh as
// the next child there, so gaps close up. A negative index counts as past the children.
void placeMesh(PolyMesh& root, const Address& address, const PolyMesh& mesh) {
    PolyMesh* current = &root;
    for (const int index : address) {
        if (index < 0 || static_cast<size_t>(index) >= current->submeshes.size()) {
            current->addSubmesh(mesh);
            return;
        }
        current = &current->submeshes[static_cast<size_t>(index)];
    }
}

} // namespace

void VarPolyMesh::reset(Var& value) const {
    if (auto* mesh = static_cast<PolyMesh*>(value.data()))
        mesh->clear();
}

nlohmann::json VarPolyMesh::serialize_(const PolyMesh& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["version"] = 1.0;
    nlohmann::json entries = nlohmann::json::array();
    Address address;
    writeMesh(value, address, entries);
    document["meshes"] = std::move(entries);
    return document;
}

void VarPolyMesh::deserialize_(const nlohmann::json& json, PolyMesh& value) const {
    if (!json.is_object() || !json.contains("meshes"))
        return;
    // Parents sort before their children, so each mesh finds its parent already placed. Of two
    // entries with one address the first stands.
    std::map<Address, PolyMesh> meshes;
    orrery::json::forEachElement(json["meshes"], [&meshes](const nlohmann::json& entry) {
        if (auto read = readEntry(entry))
            meshes.emplace(std::move(read->first), std::move(read->second));
    });
    const Address rootAddress{0};
    if (const auto root = meshes.find(rootAddress); root != meshes.end()) {
        value.setGeometry(*root->second.geometry());
        if (root->second.fill)
            value.fill = root->second.fill;
        if (root->second.stroke)
            value.stroke = root->second.stroke;
        meshes.erase(root);
    }
    for (const auto& [address, mesh] : meshes)
        placeMesh(value, address, mesh);
}
