#include "core/values/handlers/JsonElements.h"
#include "core/values/handlers/PathHandlers.h"

#include <cstddef>
#include <initializer_list>

using orrery::json::findMember;

namespace {

enum EntryKind : uint32_t { Move = 0, Line = 1, Quad = 2, Cubic = 4, Close = 5 };

nlohmann::json pointList(std::initializer_list<num2<double>> points) {
    nlohmann::json list = nlohmann::json::array();
    for (const num2<double>& point : points)
        list.push_back(handlerForType<num2<double>>()->serialize(Var(point)));
    return list;
}

num2<double> readPoint(const nlohmann::json& json) {
    num2<double> point{0.0, 0.0};
    Var target(&point);
    handlerForType<num2<double>>()->deserialize(json, target);
    return point;
}

nlohmann::json entryJson(const BasePath::Entry& entry) {
    nlohmann::json record{{"bezierLocked", entry.posLocked}, {"bezierWeightLocked", entry.weightLocked}};
    switch (entry.type) {
    case Move:
    case Line:
        record["points"] = pointList({entry.pt});
        break;
    case Quad:
        record["points"] = pointList({entry.out, entry.pt});
        break;
    case Cubic:
        record["points"] = pointList({entry.in, entry.out, entry.pt});
        break;
    case Close:
        break;
    default:
        return record;
    }
    record["type"] = entry.type;
    return record;
}

// Records without a kind, and records whose points are missing or too few for their kind, are skipped.
void readEntry(const nlohmann::json& record, BasePath& path) {
    const auto* type = findMember(record, "type");
    if (!type)
        return;
    const int kind = orrery::json::readInt(*type);
    const auto* points = findMember(record, "points");
    if (kind != Close && !points)
        return;
    bool locked = true;
    if (const auto* flag = findMember(record, "bezierLocked"))
        locked = flag->get<bool>();
    bool weightLocked = true;
    if (const auto* flag = findMember(record, "bezierWeightLocked"))
        weightLocked = flag->get<bool>();
    if (kind == Close) {
        path.close();
        return;
    }
    size_t needed = 0;
    switch (kind) {
    case Move:
    case Line:
        needed = 1;
        break;
    case Quad:
        needed = 2;
        break;
    case Cubic:
        needed = 3;
        break;
    default:
        return;
    }
    // Indexing a value that is not an array raises the library's type error.
    if (!points->is_array())
        (void)(*points)[0];
    if (points->size() < needed)
        return;
    const auto at = [points](size_t i) { return readPoint((*points)[i]); };
    switch (kind) {
    case Move:
        path.moveTo(at(0));
        break;
    case Line:
        path.lineTo(at(0));
        break;
    case Quad:
        path.quadTo(at(0), at(1));
        break;
    default:
        path.addBezier(at(0), at(1), at(2), locked, weightLocked);
        break;
    }
}

} // namespace

nlohmann::json VarLegacyEditablePath::serialize_(const LegacyEditablePath& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["version"] = 1.0;
    nlohmann::json records;
    for (const BasePath::Entry& entry : value.rawPath().getEntries())
        records.push_back(entryJson(entry));
    document["path"] = std::move(records);
    document["fillType"] = static_cast<int>(value.rawPath().getFillType());
    return document;
}

void VarLegacyEditablePath::deserialize_(const nlohmann::json& json, LegacyEditablePath& value) const {
    if (!json.is_object() || !json.contains("path"))
        return;
    orrery::json::forEachElement(json["path"],
                                 [&value](const nlohmann::json& record) { readEntry(record, value.path); });
}
