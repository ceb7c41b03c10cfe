#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"
#include "text/FontData.h"
#include "text/RichText.h"
#include "values/VarTypedHandler.h"

// "font"
struct VarFont : VarTypedHandler<FontData> {
    std::string typeName() const override;
};

// "richText"
struct VarRichText : VarTypedHandler<orrery::RichText> {
    std::string typeName() const override;
};

// "typeface": a shared reference, equal only to the very same typeface object.
struct VarTypeface : VarTypedHandler<sk_sp<SkTypeface>> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<FontData>();
template <> const VarHandler* handlerForType<orrery::RichText>();
template <> const VarHandler* handlerForType<sk_sp<SkTypeface>>();
