#pragma once

#include "core/values/Color.h"
#include "core/values/VarTypedHandler.h"

// "color": the channels r, g, b, a as int children; no conversions.
struct VarColour : VarTypedHandler<Color> {
    size_t childCount(const Var& value) const override;
    std::string childType(size_t index) const override;
    const std::string nameOfChild(size_t index) const override;
    void childToParent(Var& child, Var& parent, size_t index) const override;
    void parentToChild(const Var& parent, Var& child, size_t index) const override;
    std::string typeName() const override;
    nlohmann::json serialize_(const Color& value) const override;
    void deserialize_(const nlohmann::json& json, Color& value) const override;
};

template <> const VarHandler* handlerForType<Color>();
