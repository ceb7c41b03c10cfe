#include "core/values/handlers/TransformHandlers.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {
constexpr int kMatrixEntries = 9;
constexpr int kM44Entries = 16;
} // namespace

nlohmann::json VarTransform::serialize_(const SkMatrix& value) const {
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < kMatrixEntries; ++i)
        entries.push_back(static_cast<double>(value.get(i)));
    return entries;
}

void VarTransform::deserialize_(const nlohmann::json& json, SkMatrix& value) const {
    value.setIdentity();
    if (!json.is_array())
        return;
    for (int i = 0; i < kMatrixEntries && static_cast<size_t>(i) < json.size(); ++i) {
        const nlohmann::json& entry = json[static_cast<size_t>(i)];
        if (entry.is_number())
            value.set(i, entry.get<float>());
    }
}

nlohmann::json VarTransform44::serialize_(const SkM44& value) const {
    nlohmann::json entries = nlohmann::json::array();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            entries.push_back(static_cast<double>(value.rc(row, column)));
    }
    return entries;
}

void VarTransform44::deserialize_(const nlohmann::json& json, SkM44& value) const {
    value.setIdentity();
    if (!json.is_array() || json.size() < kM44Entries)
        return;
    std::array<SkScalar, kM44Entries> rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = json[i].get<float>();
    value = SkM44::RowMajor(rows.data());
}
