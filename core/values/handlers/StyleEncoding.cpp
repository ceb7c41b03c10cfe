#include "core/values/handlers/JsonElements.h"
#include "core/values/handlers/StyleHandlers.h"
#include "core/values/handlers/VarColour.h"
#include "include/core/SkPathEffect.h"
#include "include/effects/SkDashPathEffect.h"

#include <cstdint>
#include <vector>

using orrery::json::findMember;
using orrery::json::readNumberAsInt;

namespace {

sk_sp<SkPathEffect> readDash(const nlohmann::json& intervals, const nlohmann::json* phase) {
    const double offset = phase ? phase->get<double>() : 0.0;
    std::vector<SkScalar> lengths;
    orrery::json::forEachElement(
        intervals, [&lengths](const nlohmann::json& length) { lengths.push_back(length.get<float>()); });
    if (lengths.empty())
        return nullptr;
    return SkDashPathEffect::Make(lengths.data(), static_cast<int>(lengths.size()),
                                  static_cast<SkScalar>(offset));
}

void writeDash(const SkPathEffect& effect, nlohmann::json& document) {
    SkPathEffect::DashInfo info;
    if (effect.asADash(&info) != SkPathEffect::kDash_DashType)
        return;
    std::vector<SkScalar> lengths(static_cast<size_t>(info.fCount));
    info.fIntervals = lengths.data();
    effect.asADash(&info);
    nlohmann::json intervals = nlohmann::json::array();
    for (const SkScalar length : lengths)
        intervals.push_back(static_cast<double>(length));
    document["dashIntervals"] = std::move(intervals);
    document["dashCount"] = info.fCount;
    document["dashPhase"] = static_cast<double>(info.fPhase);
}

} // namespace

nlohmann::json VarFill::serialize_(const VectorFill& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["color"] = handlerForType<Color>()->serialize(Var(value.color));
    document["alpha"] = value.alpha;
    return document;
}

void VarFill::deserialize_(const nlohmann::json& json, VectorFill& value) const {
    VectorFill read;
    if (const auto* colour = findMember(json, "color")) {
        Var target(&read.color);
        handlerForType<Color>()->deserialize(*colour, target);
    }
    if (const auto* alpha = findMember(json, "alpha"))
        read.alpha = alpha->get<double>();
    value.color = read.color;
    value.alpha = read.alpha;
    value.shaders = std::move(read.shaders);
}

nlohmann::json VarStroke::serialize_(const Stroke& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["fill"] = static_cast<const VarFill*>(handlerForType<VectorFill>())->serialize_(value.fill);
    document["width"] = value.width;
    document["style"] = value.style;
    document["cap"] = value.cap;
    document["join"] = static_cast<int>(value.join);
    document["align"] = value.align;
    document["miterLimit"] = value.miterLimit;
    document["trimEnabled"] = value.trimEnabled;
    document["trimStart"] = value.trim.start;
    document["trimEnd"] = value.trim.end;
    document["trimTravel"] = value.trim.travel;
    document["trimReversed"] = value.trim.reversed;
    if (value.dash)
        writeDash(*value.dash, document);
    return document;
}

void VarStroke::deserialize_(const nlohmann::json& json, Stroke& value) const {
    Stroke read;
    if (const auto* paint = findMember(json, "fill")) {
        Var target(&read.fill);
        handlerForType<VectorFill>()->deserialize(*paint, target);
    }
    if (const auto* width = findMember(json, "width"); width && width->is_number())
        read.width = width->get<double>();
    // Older files say "isHairline"; where they do, it decides and "style" is not looked at.
    if (const auto* hairline = findMember(json, "isHairline")) {
        if (hairline->get<bool>())
            read.style = 2;
    } else if (const auto* style = findMember(json, "style")) {
        read.style = readNumberAsInt(*style);
    }
    if (const auto* cap = findMember(json, "cap"))
        read.cap = readNumberAsInt(*cap);
    if (const auto* join = findMember(json, "join"))
        read.join = static_cast<uint8_t>(readNumberAsInt(*join));
    if (const auto* align = findMember(json, "align"))
        read.align = readNumberAsInt(*align);
    if (const auto* miter = findMember(json, "miterLimit"))
        read.miterLimit = miter->get<double>();
    if (const auto* enabled = findMember(json, "trimEnabled"))
        read.trimEnabled = enabled->get<bool>();
    if (const auto* start = findMember(json, "trimStart"))
        read.trim.start = start->get<double>();
    if (const auto* end = findMember(json, "trimEnd"))
        read.trim.end = end->get<double>();
    if (const auto* travel = findMember(json, "trimTravel"))
        read.trim.travel = travel->get<double>();
    if (const auto* reversed = findMember(json, "trimReversed"))
        read.trim.reversed = reversed->get<bool>();
    // The count is the length of the intervals; a stored "dashCount" is not trusted.
    if (const auto* intervals = findMember(json, "dashIntervals"))
        read.dash = readDash(*intervals, findMember(json, "dashPhase"));
    value = std::move(read);
}
