#include "core/values/handlers/TextHandlers.h"

#include "core/text/ScalableFont.h"
#include "core/text/TypefaceAxes.h"
#include "core/text/TypefaceLookup.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarString.h"
#include "core/values/VarTyped.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

namespace {

const char* const fontChildNames[] = {"font", "style"};

// Axis values closer than this to the axis default are the default and are not written.
constexpr double axisTolerance = 1.0 / 4096.0;

bool hasFlag(const std::optional<orrery::RichTextStyle>& style) {
    return style && (style->letterSpacingOverride || style->fontOverride || style->fontSizeOverride);
}

nlohmann::json variationSettings(const SkTypeface* typeface) {
    const auto axes = orrery::axesForTypeface(typeface);
    const auto values = orrery::axisValuesForTypeface(typeface);
    if (axes.empty() || axes.size() != values.size())
        return nullptr;
    nlohmann::json settings = nlohmann::json::array();
    for (size_t i = 0; i < axes.size(); ++i) {
        if (std::abs(double(axes[i].def) - double(values[i].value)) > axisTolerance)
            settings.push_back({orrery::fourByteTagName(values[i].axis), double(values[i].value)});
    }
    return settings;
}

nlohmann::json styleOverride(size_t start, size_t end, const orrery::RichTextStyle& style) {
    nlohmann::json entry = {{"start", std::uint64_t(start)}, {"end", std::uint64_t(end)}};
    if (style.fontOverride) {
        entry["fontFamily"] = style.fontData.family;
        entry["fontStyle"] = style.fontData.style;
        nlohmann::json settings = variationSettings(style.fontData.font.getTypeface());
        if (!settings.is_null())
            entry["fontVariationSettings"] = std::move(settings);
    }
    if (style.fontSizeOverride)
        entry["fontSize"] = double(style.fontData.font.getSize());
    if (style.letterSpacingOverride)
        entry["letterSpacing"] = style.letterSpacing;
    return entry;
}

// A "start" or "end" member: an integer (not a floating-point number) from 0 to the largest 32-bit offset.
// Anything else is no offset: narrowing a larger one would move the override onto other bytes.
std::optional<int32_t> offsetMember(const nlohmann::json& entry, const char* key) {
    const auto member = entry.find(key);
    if (member == entry.end() || !member->is_number_integer())
        return std::nullopt;
    constexpr auto largest = std::numeric_limits<int32_t>::max();
    if (member->is_number_unsigned()) {
        const auto offset = member->get<std::uint64_t>();
        return offset <= std::uint64_t(largest) ? std::optional<int32_t>(int32_t(offset)) : std::nullopt;
    }
    const auto offset = member->get<std::int64_t>();
    return offset >= 0 && offset <= largest ? std::optional<int32_t>(int32_t(offset)) : std::nullopt;
}

// Moves the typeface's axes to the [tag, value] pairs that name one of them.
sk_sp<SkTypeface> applyVariationSettings(const sk_sp<SkTypeface>& typeface, const nlohmann::json& settings) {
    auto values = orrery::axisValuesForTypeface(typeface.get());
    for (const auto& pair : settings) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number())
            continue;
        const auto& name = pair[0].get_ref<const std::string&>();
        if (name.size() != 4)
            continue;
        const auto tag = SkSetFourByteTag(name[0], name[1], name[2], name[3]);
        for (auto& value : values) {
            if (value.axis == tag)
                value.value = pair[1].get<float>();
        }
    }
    return orrery::typefaceWithAxes(typeface, values);
}

orrery::RichTextStyle readOverride(const nlohmann::json& entry) {
    orrery::RichTextStyle style;
    const auto letterSpacing = entry.find("letterSpacing");
    if (letterSpacing != entry.end() && letterSpacing->is_number()) {
        style.letterSpacing = letterSpacing->get<double>();
        style.letterSpacingOverride = true;
    }
    const auto family = entry.find("fontFamily");
    const auto styleName = entry.find("fontStyle");
    if (family != entry.end() && family->is_string() && styleName != entry.end() && styleName->is_string()) {
        style.fontData.family = family->get<std::string>();
        style.fontData.style = styleName->get<std::string>();
        sk_sp<SkTypeface> typeface = orrery::makeTypeface(style.fontData.family, style.fontData.style);
        const auto settings = entry.find("fontVariationSettings");
        if (settings != entry.end() && settings->is_array())
            typeface = applyVariationSettings(typeface, *settings);
        style.fontData.font = orrery::MakeScalableFont(std::move(typeface), 72.0f);
        style.fontOverride = true;
    } else {
        // The font shows only with its flag set; an unflagged run keeps the default face.
        style.fontData.font =
            orrery::MakeScalableFont(orrery::SameOldSameOldTypefaceWhichByTheWayIsLatoRegular(), 72.0f);
    }
    const auto size = entry.find("fontSize");
    if (size != entry.end() && size->is_number()) {
        style.fontData.font.setSize(size->get<float>());
        style.fontSizeOverride = true;
    }
    return style;
}

} // namespace

size_t VarFont::childCount(const Var&) const {
    return std::size(fontChildNames);
}

std::string VarFont::childType(size_t index) const {
    return index < std::size(fontChildNames) ? "string" : "";
}

const std::string VarFont::nameOfChild(size_t index) const {
    return index < std::size(fontChildNames) ? fontChildNames[index] : "";
}

void VarFont::childToParent(Var& child, Var& parent, size_t index) const {
    if (index >= std::size(fontChildNames))
        return;
    FontData* font = parent.as_ptr<FontData>();
    if (!font)
        return;
    (index == 0 ? font->font : font->style) = child.as<std::string>();
}

void VarFont::parentToChild(const Var& parent, Var& child, size_t index) const {
    if (index >= std::size(fontChildNames))
        return;
    if (const FontData* font = parent.as_ptr<FontData>())
        child.set_value<std::string>(index == 0 ? font->font : font->style);
}

std::string VarFont::typeName() const {
    return "font";
}

nlohmann::json VarFont::serialize_(const FontData& font) const {
    return {{"font", font.font}, {"style", font.style}};
}

// Both names are read before either is set, so a type error leaves the font as it was. A missing name
// reads as empty.
void VarFont::deserialize_(const nlohmann::json& json, FontData& font) const {
    std::string family = json.value("font", std::string());
    std::string style = json.value("style", std::string());
    font.font = std::move(family);
    font.style = std::move(style);
}

bool VarRichText::convertTo(const Var& source, void* target, const std::type_info& targetType) const {
    const auto* text = static_cast<const orrery::RichText*>(source.data());
    if (targetType != typeid(std::string) || !text || !target)
        return false;
    *static_cast<std::string*>(target) = text->text;
    return true;
}

bool VarRichText::convertFrom(Var& target, const void* source, const std::type_info& sourceType) const {
    auto* text = static_cast<orrery::RichText*>(target.data());
    if (sourceType != typeid(std::string) || !text || !source)
        return false;
    *text = orrery::RichText(*static_cast<const std::string*>(source));
    return true;
}

bool VarRichText::canConvert(const std::type_info& other) const {
    return other == typeid(std::string);
}

std::string VarRichText::typeName() const {
    return "richText";
}

nlohmann::json VarRichText::serialize_(const orrery::RichText& text) const {
    nlohmann::json overrides = nlohmann::json::array();
    for (auto run = text.styleRuns.entries.begin(); run != text.styleRuns.entries.end(); ++run) {
        if (!hasFlag(run->second))
            continue;
        const auto next = std::next(run);
        overrides.push_back(
            styleOverride(run->first, next == text.styleRuns.entries.end() ? text.styleRuns.end : next->first,
                          *run->second));
    }
    if (overrides.empty())
        return text.text;
    return {{"overrides", std::move(overrides)}, {"text", text.text}};
}

// Every member's type is checked before it is read, so no document raises an error; overrides apply in
// order, later ones over earlier ones.
void VarRichText::deserialize_(const nlohmann::json& json, orrery::RichText& text) const {
    if (json.is_string()) {
        text = orrery::RichText(json.get<std::string>());
        return;
    }
    if (!json.is_object())
        return;
    const auto plain = json.find("text");
    if (plain != json.end() && plain->is_string())
        text = orrery::RichText(plain->get<std::string>());
    const auto overrides = json.find("overrides");
    if (overrides == json.end() || !overrides->is_array())
        return;
    for (const auto& entry : *overrides) {
        if (!entry.is_object())
            continue;
        const auto start = offsetMember(entry, "start");
        const auto end = offsetMember(entry, "end");
        if (!start || !end)
            continue;
        text.setStyle(size_t(*start), size_t(*end), readOverride(entry));
    }
}

std::string VarTypeface::typeName() const {
    return "typeface";
}

Var VarTypeface::makeDefault() const {
    return Var(orrery::SameOldSameOldTypefaceWhichByTheWayIsLatoRegular());
}

void VarTypeface::reset(Var& value) const {
    if (auto* typeface = static_cast<sk_sp<SkTypeface>*>(value.data()))
        *typeface = orrery::SameOldSameOldTypefaceWhichByTheWayIsLatoRegular();
}

ORRERY_VAR_TYPE(VarFont, FontData);
ORRERY_VAR_TYPE(VarRichText, orrery::RichText);
ORRERY_VAR_TYPE(VarTypeface, sk_sp<SkTypeface>);

static const RegisterVarType<FontData> registerFont;
static const RegisterVarType<orrery::RichText> registerRichText;
static const RegisterVarType<sk_sp<SkTypeface>> registerTypeface;
