#include "core/values/handlers/CurveHandlers.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"
#include "core/values/handlers/VarColour.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace {

const VarColour& colourHandler() {
    return static_cast<const VarColour&>(*handlerForType<Color>());
}

// Array elements in order, object members in key order, a lone scalar as one
// element, nothing for null.
template <typename Visit> void forEachElement(const nlohmann::json& json, Visit visit) {
    if (json.is_null())
        return;
    if (json.is_array() || json.is_object()) {
        for (const auto& element : json)
            visit(element);
        return;
    }
    visit(json);
}

num2<double> readHandle(const nlohmann::json& handle) {
    num2<double> result{};
    if (handle.size() > 0 && handle[0].is_number())
        result.x = handle[0].get<double>();
    if (handle.size() > 1 && handle[1].is_number())
        result.y = handle[1].get<double>();
    return result;
}

} // namespace

std::string VarGradientData::typeName() const {
    return "gradient";
}

nlohmann::json VarGradientData::serialize_(const GradientData& value) const {
    nlohmann::json points = nlohmann::json::array();
    for (const ColorData& point : value.getCurveData()) {
        points.push_back({{"position", point.position},
                          {"value", colourHandler().serialize_(point.value)},
                          {"interpolation", point.interpolation == ColorData::Linear ? "linear" : "step"}});
    }
    return {{"points", std::move(points)}};
}

void VarGradientData::deserialize_(const nlohmann::json& json, GradientData& value) const {
    GradientData rebuilt;
    if (json.is_object() && json.contains("points")) {
        forEachElement(json["points"], [&rebuilt](const nlohmann::json& element) {
            const double position = element.value("position", 0.0);
            Color colour;
            if (element.contains("value"))
                colourHandler().deserialize_(element["value"], colour);
            const auto interpolation = element.value("interpolation", std::string("linear")) == "linear"
                                           ? ColorData::Linear
                                           : ColorData::Step;
            rebuilt.addPoint(position, colour, interpolation);
        });
    }
    value = std::move(rebuilt);
}

std::string VarGraphCurveData::typeName() const {
    return "graph";
}

nlohmann::json VarGraphCurveData::serialize_(const GraphCurveData& value) const {
    nlohmann::json points = nlohmann::json::array();
    for (const GraphPointData& point : value.points()) {
        points.push_back({{"position", point.position},
                          {"value", point.value},
                          {"locked", point.locked},
                          {"interpolation", static_cast<int>(point.interpolation)},
                          {"left", {point.left.x, point.left.y}},
                          {"right", {point.right.x, point.right.y}}});
    }
    return {{"points", std::move(points)}};
}

void VarGraphCurveData::deserialize_(const nlohmann::json& json, GraphCurveData& value) const {
    GraphCurveData rebuilt;
    if (json.is_object() && json.contains("points") && json["points"].is_array()) {
        for (const auto& element : json["points"]) {
            if (!element.is_object())
                continue;
            if (!element.contains("position") || !element.contains("value")) {
                spdlog::debug("Graph Points missing essential data.");
                continue;
            }
            const double position = element["position"].get<double>();
            const double pointValue = element["value"].get<double>();
            if (element.contains("left") && element.contains("right") && element.contains("locked")) {
                const bool locked = element["locked"].get<bool>();
                int interpolation = 0;
                if (element.contains("interpolation") && element["interpolation"].is_number())
                    interpolation = orrery::truncateToInt(element["interpolation"].get<double>());
                // Indexing raises the library's type error for handles that are not
                // arrays.
                const nlohmann::json& left = element["left"];
                const nlohmann::json& right = element["right"];
                if (!left.is_array())
                    (void)left[0];
                if (!right.is_array())
                    (void)right[0];
                rebuilt.addPoint(position, pointValue, readHandle(left), readHandle(right), locked,
                                 static_cast<orrery::KeyInterpolationType>(interpolation));
            } else {
                rebuilt.addPoint(position, pointValue);
            }
        }
    }
    value = std::move(rebuilt);
}

ORRERY_VAR_TYPE(VarGradientData, GradientData);
ORRERY_VAR_TYPE(VarGraphCurveData, GraphCurveData);

static const RegisterVarType<GradientData> registerGradient;
static const RegisterVarType<GraphCurveData> registerGraph;
