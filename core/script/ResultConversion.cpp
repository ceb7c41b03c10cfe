#include "core/script/ResultConversion.h"

#include "core/nodes/data/PointData.h"
#include "core/script/JSError.h"
#include "core/script/MeshConversion.h"
#include "core/script/api/JSPoint.h"
#include "core/script/api/JSPointCloud.h"
#include "core/script/binding/Convert.h"
#include "core/values/Color.h"
#include "core/values/Num.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <v8-local-handle.h>
#include <v8-object.h>
#include <v8-primitive.h>
#include <v8-value.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orrery {
namespace {

PointData pointDataFrom(const JSPointCloud& cloud) {
    PointData points;
    points.reserve(cloud.points.size());
    for (size_t i = 0; i < cloud.points.size(); ++i) {
        points.positions.push_back({cloud.points[i].x, cloud.points[i].y});
        if (i < cloud.normals.size())
            points.rotationLines.push_back({{0.0, 0.0}, {cloud.normals[i].x, cloud.normals[i].y}});
        if (i < cloud.sizes.size())
            points.sizes.push_back({cloud.sizes[i].x, cloud.sizes[i].y});
    }
    points.fitMode = cloud.sizes.empty() ? 0 : 1;
    return points;
}

// A colour member: fractions dropped, whole numbers keep their low 8 bits.
int colorByte(const nlohmann::json& member, const std::string& name) {
    if (!member.is_number())
        throw std::invalid_argument("colour member '" + name + "' is not a number");
    if (member.is_number_integer())
        return int(member.get<std::int64_t>() & 0xFF);
    const double value = std::trunc(member.get<double>());
    return std::isfinite(value) && std::abs(value) < 9.2e18 ? int(std::int64_t(value) & 0xFF) : 0;
}

Var fromJson(const nlohmann::json& json) {
    const auto isNumber = [](const nlohmann::json& j, const char* key) {
        return j.contains(key) && j[key].is_number();
    };
    if (json.is_object() && isNumber(json, "x") && isNumber(json, "y"))
        return Var(num2<double>{json["x"].get<double>(), json["y"].get<double>()});
    if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number())
        return Var(num2<double>{json[0].get<double>(), json[1].get<double>()});
    if (json.is_object() && json.contains("r") && json.contains("g") && json.contains("b"))
        return Var(Color::fromArgb(json.contains("a") ? colorByte(json["a"], "a") : 255,
                                   colorByte(json["r"], "r"), colorByte(json["g"], "g"),
                                   colorByte(json["b"], "b")));
    if (json.is_array() && (json.size() == 3 || json.size() == 4) && json[0].is_number() &&
        json[1].is_number() && json[2].is_number())
        return Var(Color::fromArgb(json.size() == 4 ? colorByte(json[3], "3") : 255, colorByte(json[0], "0"),
                                   colorByte(json[1], "1"), colorByte(json[2], "2")));
    return Var(0);
}

} // namespace

std::optional<Var> convertScriptResult(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    if (value->IsBoolean())
        return Var(value->BooleanValue(isolate));
    if (value->IsInt32())
        return Var(value.As<v8::Int32>()->Value());
    if (value->IsNumber())
        return Var(value.As<v8::Number>()->Value());
    if (value->IsString())
        return Var(toUtf8(isolate, value));
    try {
        if (value->IsObject()) {
            v8::Local<v8::Object> object = value.As<v8::Object>();
            const std::string constructor = toUtf8(isolate, object->GetConstructorName());
            if (constructor == "Path" || constructor == "Mesh") {
                if (std::optional<PolyMesh> mesh = meshFromV8(isolate, object))
                    return Var(std::move(*mesh));
            } else if (constructor == "PointCloud") {
                return Var(pointDataFrom(*binding::unwrapObject<JSPointCloud>(isolate, object)));
            } else if (constructor == "Point") {
                const JSPoint& point = *binding::unwrapObject<JSPoint>(isolate, object);
                return Var(num2<double>{point.x, point.y});
            }
        }
        const nlohmann::json json = nlohmann::json::parse(v8ToJsonString(isolate, value), nullptr, false);
        return json.is_discarded() ? Var(0) : fromJson(json);
    } catch (const std::exception& error) {
        spdlog::error("JavaScript Error: {}.", error.what());
        return std::nullopt;
    }
}

} // namespace orrery
