#pragma once

#include "core/geometry/editable/EditablePath.h"
#include "core/values/Color.h"
#include "core/values/EasingMode.h"
#include "core/values/KeyInterpolationType.h"
#include "core/values/Num.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

// The value record of one keyframe: a number or an editable path, with handles,
// interpolation and easing.
class KeyData {
public:
    KeyData();
    explicit KeyData(bool isNumeric);

    // The out handle comes before the in handle; only the given optionals are
    // stored.
    void set(double value, std::optional<num2<double>> rightBez = std::nullopt,
             std::optional<num2<double>> leftBez = std::nullopt,
             std::optional<orrery::KeyInterpolationType> interpolation = std::nullopt,
             std::optional<orrery::EasingMode> easing = std::nullopt);
    void set(orrery::editable::EditablePath path, std::optional<num2<double>> rightBez = std::nullopt,
             std::optional<num2<double>> leftBez = std::nullopt,
             std::optional<orrery::KeyInterpolationType> interpolation = std::nullopt,
             std::optional<orrery::EasingMode> easing = std::nullopt);

    // uid and extraText take no part.
    bool operator==(const KeyData& other) const;

    bool isNumeric;
    double numValue = 0.0;
    orrery::editable::EditablePath pathValue;
    num2<double> rightBez{5.0, 0.0};
    num2<double> leftBez{-5.0, 0.0};
    bool locked = true;
    bool weightLocked = true;
    uint32_t uid;
    orrery::KeyInterpolationType interpolation = orrery::KeyInterpolationType::Linear;
    Color color{0xffc4c4c4u};
    orrery::EasingMode easing = orrery::EasingMode::None;
    std::string exprEasing;
    std::string extraText;

private:
    // The handles, interpolation and easing that both set forms take.
    void setTiming(std::optional<num2<double>> rightBez, std::optional<num2<double>> leftBez,
                   std::optional<orrery::KeyInterpolationType> interpolation,
                   std::optional<orrery::EasingMode> easing);
    static uint32_t newKeyIndex();
    static std::atomic<uint32_t> keyIndex;
};
