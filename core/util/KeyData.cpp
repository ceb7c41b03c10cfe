#include "core/util/KeyData.h"

#include <utility>

std::atomic<uint32_t> KeyData::keyIndex{0};

KeyData::KeyData() : KeyData(true) {}

KeyData::KeyData(bool isNumeric) : isNumeric(isNumeric), uid(newKeyIndex()) {}

uint32_t KeyData::newKeyIndex() {
    return ++keyIndex;
}

void KeyData::set(double value, std::optional<num2<double>> right, std::optional<num2<double>> left,
                  std::optional<orrery::KeyInterpolationType> interp,
                  std::optional<orrery::EasingMode> ease) {
    numValue = value;
    setTiming(right, left, interp, ease);
}

void KeyData::set(orrery::editable::EditablePath path, std::optional<num2<double>> right,
                  std::optional<num2<double>> left, std::optional<orrery::KeyInterpolationType> interp,
                  std::optional<orrery::EasingMode> ease) {
    pathValue = std::move(path);
    setTiming(right, left, interp, ease);
}

void KeyData::setTiming(std::optional<num2<double>> right, std::optional<num2<double>> left,
                        std::optional<orrery::KeyInterpolationType> interp,
                        std::optional<orrery::EasingMode> ease) {
    if (right)
        rightBez = *right;
    if (left)
        leftBez = *left;
    if (interp)
        interpolation = *interp;
    if (ease)
        easing = *ease;
}

bool KeyData::operator==(const KeyData& other) const {
    if (isNumeric != other.isNumeric)
        return false;
    if (isNumeric ? !(numValue == other.numValue) : !(pathValue == other.pathValue))
        return false;
    return rightBez == other.rightBez && leftBez == other.leftBez && easing == other.easing &&
           interpolation == other.interpolation && exprEasing == other.exprEasing && locked == other.locked &&
           weightLocked == other.weightLocked && color == other.color;
}
