#include "core/script/JsonToVar.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/text/RichText.h"
#include "core/util/ColorParse.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace orrery {
namespace {

int lowByte(long long value) {
    return int(value & 0xFF);
}

std::optional<Var> colorFromJson(const nlohmann::json& json) {
    if (json.is_object() && json.contains("r") && json.contains("g") && json.contains("b")) {
        const bool fractions =
            json["r"].is_number_float() || json["g"].is_number_float() || json["b"].is_number_float();
        const double scale = fractions ? 255.0 : 1.0;
        const auto channel = [&](const char* key) {
            return lowByte(std::llround(json[key].get<double>() * scale));
        };
        const int alpha = json.contains("a") ? channel("a") : 255;
        return Var(Color::fromArgb(alpha, channel("r"), channel("g"), channel("b")));
    }
    if (json.is_array() && json.size() >= 3) {
        const auto channel = [&](size_t i) { return lowByte((long long)(json[i].get<double>() * 255.0)); };
        const int alpha = json.size() >= 4 ? lowByte((long long)(json[3].get<float>() * 255.0f)) : 255;
        return Var(Color::fromArgb(alpha, channel(0), channel(1), channel(2)));
    }
    if (json.is_string())
        return Var(parseColorOrBlack(json.get<std::string>()));
    return std::nullopt;
}

bool hasXY(const nlohmann::json& json) {
    return json.is_object() && json.contains("x") && json.contains("y");
}

} // namespace

std::optional<Var> jsonToVar(Attribute* attribute, const nlohmann::json& json) {
    const std::string type = attribute->getValue().handler()->typeName();
    if (type == "double")
        return json.is_number() ? std::optional<Var>(Var(json.get<double>())) : std::nullopt;
    if (type == "double2") {
        if (hasXY(json))
            return Var(num2<double>{json["x"].get<double>(), json["y"].get<double>()});
        if (json.is_array() && json.size() == 2)
            return Var(num2<double>{json[0].get<double>(), json[1].get<double>()});
        return std::nullopt;
    }
    if (type == "double3") {
        if (json.is_array() && json.size() == 2)
            return Var(num3<double>{json[0].get<double>(), json[1].get<double>(), 0.0});
        if (json.is_array() && json.size() == 3)
            return Var(num3<double>{json[0].get<double>(), json[1].get<double>(), json[2].get<double>()});
        if (json.is_number())
            return Var(num3<double>{0.0, 0.0, json.get<double>()});
        if (hasXY(json))
            return Var(num3<double>{json["x"].get<double>(), json["y"].get<double>(),
                                    json.contains("z") ? json["z"].get<double>() : 0.0});
        return std::nullopt;
    }
    if (type == "int")
        return json.is_number() ? std::optional<Var>(Var(json.get<int>())) : std::nullopt;
    if (type == "int2") {
        if (hasXY(json))
            return Var(num2<int>{json["x"].get<int>(), json["y"].get<int>()});
        if (json.is_array() && json.size() == 2)
            return Var(num2<int>{json[0].get<int>(), json[1].get<int>()});
        return std::nullopt;
    }
    if (type == "bool")
        return json.is_boolean() ? std::optional<Var>(Var(json.get<bool>())) : std::nullopt;
    if (type == "enum")
        return json.is_number() ? std::optional<Var>(Var(json.get<short>())) : std::nullopt;
    if (type == "color")
        return colorFromJson(json);
    if (type == "string")
        return Var(json.get<std::string>());
    if (type == "richText" && json.is_string())
        return Var(RichText(json.get<std::string>()));
    if (!attribute->definition()->hasValue())
        return std::nullopt;
    const VarHandler* handler = gVarRegistry().getHandler(attribute->getType());
    if (!handler)
        return Var();
    Var value = handler->makeDefault();
    handler->deserialize(json, value);
    return value;
}

} // namespace orrery
