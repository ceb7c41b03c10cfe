#include "core/values/handlers/PathHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

#include <cmath>

std::string VarRect::typeName() const {
    return "rect";
}

std::string VarLegacyPathFrame::typeName() const {
    return "pathFrame";
}

std::string VarEditablePath::typeName() const {
    return "editablePath2";
}

std::string VarPathFrame::typeName() const {
    return "pathFrame2";
}

std::string VarLegacyEditablePath::typeName() const {
    return "editablePath";
}

std::string VarEditablePointLocation::typeName() const {
    return "editablePointLocation";
}

// Rectangles compare within a tighter tolerance than points, so the rule lives here and not on the type.
template <> bool VarTypedHandler<orrery::Rect>::equals(const Var& a, const Var& b) const {
    if (b.type() != typeid(orrery::Rect))
        return false;
    const auto* left = static_cast<const orrery::Rect*>(a.data());
    const orrery::Rect* right = b.as_ptr<orrery::Rect>();
    if (!left || !right)
        return false;
    const auto near = [](double x, double y) { return std::fabs(x - y) < 0.00001; };
    return near(left->position.x, right->position.x) && near(left->position.y, right->position.y) &&
           near(left->size.x, right->size.x) && near(left->size.y, right->size.y);
}

ORRERY_VAR_TYPE(VarRect, orrery::Rect);
ORRERY_VAR_TYPE(VarLegacyPathFrame, LegacyPathFrame);
ORRERY_VAR_TYPE(VarEditablePath, orrery::editable::EditablePath);
ORRERY_VAR_TYPE(VarPathFrame, orrery::editable::PathFrame);
ORRERY_VAR_TYPE(VarLegacyEditablePath, LegacyEditablePath);
ORRERY_VAR_TYPE(VarEditablePointLocation, orrery::editable::EUID);

static const RegisterVarType<orrery::Rect> registerRect;
static const RegisterVarType<LegacyPathFrame> registerLegacyPathFrame;
static const RegisterVarType<orrery::editable::EditablePath> registerEditablePath;
static const RegisterVarType<orrery::editable::PathFrame> registerPathFrame;
static const RegisterVarType<LegacyEditablePath> registerLegacyEditablePath;
static const RegisterVarType<orrery::editable::EUID> registerEditablePointLocation;
