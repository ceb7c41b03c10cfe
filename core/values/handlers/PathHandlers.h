#pragma once

// Values of the path and rectangle kinds.

#include "core/geometry/LegacyEditablePath.h"
#include "core/geometry/Rect.h"
#include "core/geometry/editable/EUID.h"
#include "core/geometry/editable/EditablePath.h"
#include "core/util/LegacyPathFrame.h"
#include "core/util/PathFrame.h"
#include "core/values/VarTypedHandler.h"

#include <cstddef>
#include <string>

// Defined with the handler; declared here so that no source compiles the general comparison for it.
template <> bool VarTypedHandler<orrery::Rect>::equals(const Var& a, const Var& b) const;

// "rect": [position, size], each as a "double2" object. Only a two-element array replaces the value.
struct VarRect : VarTypedHandler<orrery::Rect> {
    std::string typeName() const override;
    nlohmann::json serialize_(const orrery::Rect& value) const override;
    void deserialize_(const nlohmann::json& json, orrery::Rect& value) const override;
};

// The two path-frame kinds: {"frameData", "path"}; children "frameData" (keyData) and "path" (the frame's
// path kind). A read keeps the frame's id.
template <typename Frame, typename Path> struct VarPathFrameKind : VarTypedHandler<Frame> {
    size_t childCount(const Var& value) const override;
    std::string childType(size_t index) const override;
    const std::string nameOfChild(size_t index) const override;
    void childToParent(Var& child, Var& parent, size_t index) const override;
    void parentToChild(const Var& parent, Var& child, size_t index) const override;
    nlohmann::json serialize_(const Frame& value) const override;
    void deserialize_(const nlohmann::json& json, Frame& value) const override;
};

extern template struct VarPathFrameKind<LegacyPathFrame, LegacyEditablePath>;
extern template struct VarPathFrameKind<orrery::editable::PathFrame, orrery::editable::EditablePath>;

// "pathFrame", with the legacy editable path ("editablePath").
struct VarLegacyPathFrame : VarPathFrameKind<LegacyPathFrame, LegacyEditablePath> {
    std::string typeName() const override;
};

// "editablePath2": the contours with their points, and the fill type; ids are not stored. A read adds its
// contours to the path, each contour and point under a new id.
struct VarEditablePath : VarTypedHandler<orrery::editable::EditablePath> {
    std::string typeName() const override;
    nlohmann::json serialize_(const orrery::editable::EditablePath& value) const override;
    void deserialize_(const nlohmann::json& json, orrery::editable::EditablePath& value) const override;

private:
    void addPointToJSON(nlohmann::json& points, const orrery::editable::Point& point) const;
    void readPointFromJSON(const nlohmann::json& json, orrery::editable::Contour& contour) const;
};

// "pathFrame2", with the editable path ("editablePath2").
struct VarPathFrame : VarPathFrameKind<orrery::editable::PathFrame, orrery::editable::EditablePath> {
    std::string typeName() const override;
};

// "editablePath": one record per entry with its kind, the points the kind uses and the two handle flags.
// A read appends the records' entries to the path and leaves its fill type as it was.
struct VarLegacyEditablePath : VarTypedHandler<LegacyEditablePath> {
    std::string typeName() const override;
    nlohmann::json serialize_(const LegacyEditablePath& value) const override;
    void deserialize_(const nlohmann::json& json, LegacyEditablePath& value) const override;
};

// "editablePointLocation"
struct VarEditablePointLocation : VarTypedHandler<orrery::editable::EUID> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<orrery::Rect>();
template <> const VarHandler* handlerForType<LegacyPathFrame>();
template <> const VarHandler* handlerForType<orrery::editable::EditablePath>();
// The editable path kinds are taken by copy even from an rvalue: the caller's path stays intact.
template <> inline constexpr bool varCopiesRvalues<orrery::editable::EditablePath> = true;
template <> const VarHandler* handlerForType<orrery::editable::PathFrame>();
template <> const VarHandler* handlerForType<LegacyEditablePath>();
template <> inline constexpr bool varCopiesRvalues<LegacyEditablePath> = true;
template <> const VarHandler* handlerForType<orrery::editable::EUID>();
