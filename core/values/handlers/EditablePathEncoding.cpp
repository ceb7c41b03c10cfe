#include "core/values/handlers/JsonElements.h"
#include "core/values/handlers/PathHandlers.h"

using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::Point;
using orrery::json::findMember;

namespace {

constexpr int kLastFillType = static_cast<int>(SkPathFillType::kInverseEvenOdd);

nlohmann::json pointJson(const num2<double>& point) {
    return handlerForType<num2<double>>()->serialize(Var(point));
}

num2<double> readPoint(const nlohmann::json& json) {
    num2<double> point{0.0, 0.0};
    Var target(&point);
    handlerForType<num2<double>>()->deserialize(json, target);
    return point;
}

} // namespace

void VarEditablePath::addPointToJSON(nlohmann::json& points, const Point& point) const {
    nlohmann::json entry{{"gradientLocked", point.gradientLocked()}, {"weightLocked", point.weightLocked()}};
    entry["points"] = nlohmann::json::array(
        {pointJson(point.inHandle()), pointJson(point.outHandle()), pointJson(point.position())});
    points.push_back(std::move(entry));
}

// Points without their three coordinates or their locks are skipped.
void VarEditablePath::readPointFromJSON(const nlohmann::json& json, Contour& contour) const {
    if (!json.is_object() || !json.contains("points") || !json.contains("gradientLocked") ||
        !json.contains("weightLocked"))
        return;
    const bool gradientLocked = json["gradientLocked"].get<bool>();
    const bool weightLocked = json["weightLocked"].get<bool>();
    const nlohmann::json& coordinates = json["points"];
    // Indexing a value that is not an array raises the library's type error.
    if (!coordinates.is_array())
        (void)coordinates[0];
    if (coordinates.size() < 3)
        return;
    // The position goes in first so that the handle flags are derived against it: a handle that lies
    // at (0, 0) while its point lies elsewhere is still in use. The stored locks stand over the derived.
    Point point;
    point.setPosition(readPoint(coordinates[2]), false);
    point.setInHandle(readPoint(coordinates[0]), false);
    point.setOutHandle(readPoint(coordinates[1]), false);
    point.setGradientLocked(gradientLocked);
    point.setWeightLocked(weightLocked);
    contour.addPoint(point);
}

nlohmann::json VarEditablePath::serialize_(const EditablePath& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["version"] = 1.0;
    nlohmann::json contours;
    for (const Contour& contour : value) {
        if (contour.empty())
            continue;
        nlohmann::json points = nlohmann::json::array();
        for (const Point& point : contour)
            addPointToJSON(points, point);
        contours.push_back({{"closed", contour.isClosed()}, {"points", std::move(points)}});
    }
    document["contours"] = std::move(contours);
    document["fillType"] = static_cast<int>(value.fillType());
    return document;
}

void VarEditablePath::deserialize_(const nlohmann::json& json, EditablePath& value) const {
    if (!json.is_object() || !json.contains("contours") || !json.contains("fillType"))
        return;
    orrery::json::forEachElement(json["contours"], [this, &value](const nlohmann::json& element) {
        // A contour without its closed flag or its point list is skipped.
        const auto* closed = findMember(element, "closed");
        const auto* points = findMember(element, "points");
        if (!closed || !points)
            return;
        Contour contour;
        contour.setClosed(closed->get<bool>());
        orrery::json::forEachElement(
            *points, [this, &contour](const nlohmann::json& point) { readPointFromJSON(point, contour); });
        value.addContour(contour);
    });
    // A fill type that names no fill rule falls back to winding.
    const int fillType = orrery::json::readInt(json["fillType"]);
    value.setFillType(fillType >= 0 && fillType <= kLastFillType ? static_cast<SkPathFillType>(fillType)
                                                                 : SkPathFillType::kWinding);
}
