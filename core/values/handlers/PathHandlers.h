#pragma once

// Values of the path and rectangle kinds. Their JSON forms come with their own encodings.

#include "geometry/LegacyEditablePath.h"
#include "geometry/LegacyPathFrame.h"
#include "geometry/Rect.h"
#include "geometry/editable/EUID.h"
#include "geometry/editable/EditablePath.h"
#include "geometry/editable/PathFrame.h"
#include "values/VarTypedHandler.h"

// "rect"
struct VarRect : VarTypedHandler<orrery::Rect> {
    std::string typeName() const override;
};

// "pathFrame"
struct VarLegacyPathFrame : VarTypedHandler<LegacyPathFrame> {
    std::string typeName() const override;
};

// "editablePath2"
struct VarEditablePath : VarTypedHandler<orrery::editable::EditablePath> {
    std::string typeName() const override;
};

// "pathFrame2"
struct VarPathFrame : VarTypedHandler<orrery::editable::PathFrame> {
    std::string typeName() const override;
};

// "editablePath"
struct VarLegacyEditablePath : VarTypedHandler<LegacyEditablePath> {
    std::string typeName() const override;
};

// "editablePointLocation"
struct VarEditablePointLocation : VarTypedHandler<orrery::editable::EUID> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<orrery::Rect>();
template <> const VarHandler* handlerForType<LegacyPathFrame>();
template <> const VarHandler* handlerForType<orrery::editable::EditablePath>();
template <> const VarHandler* handlerForType<orrery::editable::PathFrame>();
template <> const VarHandler* handlerForType<LegacyEditablePath>();
template <> const VarHandler* handlerForType<orrery::editable::EUID>();
