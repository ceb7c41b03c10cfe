#include "core/values/handlers/PathHandlers.h"

#include <nlohmann/json.hpp>

namespace {

num2<double> readCorner(const nlohmann::json& json) {
    num2<double> corner{0.0, 0.0};
    Var target(&corner);
    handlerForType<num2<double>>()->deserialize(json, target);
    return corner;
}

} // namespace

nlohmann::json VarRect::serialize_(const orrery::Rect& value) const {
    const VarHandler* point = handlerForType<num2<double>>();
    return nlohmann::json::array({point->serialize(Var(value.position)), point->serialize(Var(value.size))});
}

void VarRect::deserialize_(const nlohmann::json& json, orrery::Rect& value) const {
    if (!json.is_array() || json.size() != 2)
        return;
    value = orrery::Rect(readCorner(json[0]), readCorner(json[1]));
}
