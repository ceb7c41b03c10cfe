#include "core/util/ColorParse.h"
#include "core/values/handlers/AnimationHandlers.h"
#include "core/values/handlers/JsonElements.h"
#include "core/values/handlers/PathHandlers.h"

#include <string>

using orrery::json::findMember;
using orrery::json::readInt;

namespace {

// What a key differs from to have its colour, interpolation and easing written.
const KeyData& referenceKey() {
    static const KeyData reference(true);
    return reference;
}

const VarEditablePath& pathHandler() {
    return static_cast<const VarEditablePath&>(*handlerForType<orrery::editable::EditablePath>());
}

void readHandle(const nlohmann::json& json, num2<double>& handle) {
    Var target(&handle);
    handlerForType<num2<double>>()->deserialize(json, target);
}

} // namespace

nlohmann::json VarKeyData::serialize_(const KeyData& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["numValue"] = value.numValue;
    if (!value.isNumeric)
        document["pathValue"] = pathHandler().serialize_(value.pathValue);
    const KeyData& reference = referenceKey();
    if (value.interpolation == orrery::KeyInterpolationType::Bezier) {
        const VarHandler* point = handlerForType<num2<double>>();
        document["rightBez"] = point->serialize(Var(value.rightBez));
        document["leftBez"] = point->serialize(Var(value.leftBez));
        document["locked"] = value.locked;
    }
    if (value.color != reference.color)
        document["color"] = orrery::colorToString(value.color);
    if (value.interpolation != reference.interpolation)
        document["interpolation"] = static_cast<int>(value.interpolation);
    if (value.easing != reference.easing)
        document["easing"] = static_cast<int>(value.easing);
    if (value.exprEasing != reference.exprEasing)
        document["exprEasing"] = value.exprEasing;
    return document;
}

void VarKeyData::deserialize_(const nlohmann::json& json, KeyData& value) const {
    value.isNumeric = true;
    if (!json.is_object())
        return;
    // "value" is the older name; "numValue" wins when both are there.
    if (const auto* number = findMember(json, "value"))
        value.numValue = number->get<double>();
    if (const auto* number = findMember(json, "numValue"))
        value.numValue = number->get<double>();
    if (const auto* path = findMember(json, "pathValue")) {
        pathHandler().deserialize_(*path, value.pathValue);
        value.isNumeric = false;
    }
    if (const auto* colour = findMember(json, "color"))
        value.color = orrery::parseColorOrBlack(colour->get<std::string>());
    if (const auto* interpolation = findMember(json, "interpolation"))
        value.interpolation = static_cast<orrery::KeyInterpolationType>(readInt(*interpolation));
    if (const auto* right = findMember(json, "rightBez"))
        readHandle(*right, value.rightBez);
    if (const auto* left = findMember(json, "leftBez"))
        readHandle(*left, value.leftBez);
    if (const auto* easing = findMember(json, "easing"))
        value.easing = static_cast<orrery::EasingMode>(readInt(*easing));
    if (const auto* expression = findMember(json, "exprEasing"))
        value.exprEasing = expression->get<std::string>();
    if (const auto* locked = findMember(json, "locked"))
        value.locked = locked->get<bool>();
}
