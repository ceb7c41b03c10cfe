#include "core/values/handlers/VarColour.h"

#include "core/util/ColorParse.h"
#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

#include <algorithm>
#include <array>

namespace {

// Children in the order r, g, b, a, each with the bit position of its channel in the word.
struct Channel {
    const char* name;
    int shift;
};
constexpr std::array<Channel, 4> channels = {{{"r", 16}, {"g", 8}, {"b", 0}, {"a", 24}}};

int channelValue(Color colour, size_t index) {
    return int(colour.argb >> channels[index].shift & 0xFFu);
}

void setChannel(Color& colour, size_t index, int value) {
    const int shift = channels[index].shift;
    colour.argb = (colour.argb & ~(0xFFu << shift)) | (std::uint32_t(value) & 0xFFu) << shift;
}

// A JSON number as an int, floating numbers truncated toward zero; fallback for anything else.
int channelFromJson(const nlohmann::json& json, const char* name, int fallback) {
    auto member = json.find(name);
    if (member == json.end() || !member->is_number())
        return fallback;
    if (member->is_number_float())
        return orrery::truncateToInt(member->get<double>());
    return static_cast<int>(member->get<std::int64_t>());
}

} // namespace

size_t VarColour::childCount(const Var&) const {
    return channels.size();
}

std::string VarColour::childType(size_t) const {
    return "int";
}

const std::string VarColour::nameOfChild(size_t index) const {
    return index < channels.size() ? channels[index].name : "";
}

void VarColour::childToParent(Var& child, Var& parent, size_t index) const {
    const int value = std::clamp(child.as<int>(), 0, 255);
    child.set_value<int>(value);
    if (index >= channels.size())
        return;
    if (Color* colour = parent.as_ptr<Color>())
        setChannel(*colour, index, value);
}

void VarColour::parentToChild(const Var& parent, Var& child, size_t index) const {
    if (index >= channels.size())
        return;
    if (const Color* colour = parent.as_ptr<Color>())
        child.set_value<int>(channelValue(*colour, index));
}

std::string VarColour::typeName() const {
    return "color";
}

nlohmann::json VarColour::serialize_(const Color& value) const {
    nlohmann::json json = nlohmann::json::object();
    for (size_t i = 0; i < channels.size(); ++i)
        json[channels[i].name] = static_cast<std::uint64_t>(channelValue(value, i));
    return json;
}

void VarColour::deserialize_(const nlohmann::json& json, Color& value) const {
    if (json.is_string()) {
        value = orrery::parseColorOrBlack(json.get<std::string>());
    } else if (json.is_object()) {
        value = Color::fromArgb(channelFromJson(json, "a", 255), channelFromJson(json, "r", 0),
                                channelFromJson(json, "g", 0), channelFromJson(json, "b", 0));
    } else {
        value = Color();
    }
}

ORRERY_VAR_TYPE(VarColour, Color);

static const RegisterVarType<Color> registerColour;
