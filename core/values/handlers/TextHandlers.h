#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"
#include "core/text/FontData.h"
#include "core/text/RichText.h"
#include "core/values/VarTypedHandler.h"

// "font": the family and style names, also as the string children "font" and "style".
struct VarFont : VarTypedHandler<FontData> {
    size_t childCount(const Var& value) const override;
    std::string childType(size_t index) const override;
    const std::string nameOfChild(size_t index) const override;
    void childToParent(Var& child, Var& parent, size_t index) const override;
    void parentToChild(const Var& parent, Var& child, size_t index) const override;
    std::string typeName() const override;
    nlohmann::json serialize_(const FontData& font) const override;
    void deserialize_(const nlohmann::json& json, FontData& font) const override;
};

// "richText": converts to and from plain text; stored as the text alone, or as the text with the style
// overrides of its runs.
struct VarRichText : VarTypedHandler<orrery::RichText> {
    bool convertTo(const Var& source, void* target, const std::type_info& targetType) const override;
    bool convertFrom(Var& target, const void* source, const std::type_info& sourceType) const override;
    bool canConvert(const std::type_info& other) const override;
    std::string typeName() const override;
    nlohmann::json serialize_(const orrery::RichText& text) const override;
    void deserialize_(const nlohmann::json& json, orrery::RichText& text) const override;
};

// "typeface": a shared reference, equal only to the very same typeface object; new values hold the
// built-in typeface. Not stored in files.
struct VarTypeface : VarTypedHandler<sk_sp<SkTypeface>> {
    std::string typeName() const override;
    Var makeDefault() const override;
    void reset(Var& value) const override;
};

template <> const VarHandler* handlerForType<FontData>();
template <> const VarHandler* handlerForType<orrery::RichText>();
template <> const VarHandler* handlerForType<sk_sp<SkTypeface>>();
