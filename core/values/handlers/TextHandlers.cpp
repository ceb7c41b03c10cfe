#include "values/handlers/TextHandlers.h"

#include "values/RegisterVarType.h"
#include "values/VarTyped.h"

std::string VarFont::typeName() const {
    return "font";
}

std::string VarRichText::typeName() const {
    return "richText";
}

std::string VarTypeface::typeName() const {
    return "typeface";
}

ORRERY_VAR_TYPE(VarFont, FontData);
ORRERY_VAR_TYPE(VarRichText, orrery::RichText);
ORRERY_VAR_TYPE(VarTypeface, sk_sp<SkTypeface>);

static const RegisterVarType<FontData> registerFont;
static const RegisterVarType<orrery::RichText> registerRichText;
static const RegisterVarType<sk_sp<SkTypeface>> registerTypeface;
