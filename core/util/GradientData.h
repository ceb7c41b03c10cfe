#pragma once

#include "core/values/Color.h"

#include <cstdint>
#include <vector>

// One point of a colour gradient.
struct ColorData {
    // Sampling blends towards the next point only for Linear; every other value
    // holds the colour.
    enum Interpolation : int32_t {
        Linear = 0,
        Step = 1,
    };

    uint32_t id = 0;
    double position = 0.0;
    double jitter = 0.0;
    Color value{};
    Interpolation interpolation = Linear;
};

// An editable colour gradient: points with process-unique ids, kept sorted by
// position.
class GradientData {
public:
    GradientData() = default;

    uint32_t newUniqueIndex();
    uint32_t addPoint(double position, Color value, ColorData::Interpolation interpolation);
    void sort();
    // gradientMode 0 blends in RGB; 1 in HSV along the shorter hue arc, any other
    // value along the longer one.
    Color getValueAtPosition(double position, bool useAlpha, int16_t gradientMode) const;
    void removePointAtPosition(double position);
    void removePointById(uint32_t id);
    uint32_t count() const;
    void setGraph(std::vector<ColorData> points);
    void clear();
    void setPositionById(uint32_t id, double position);
    void setValueById(uint32_t id, Color value);
    void setInterpolationById(uint32_t id, ColorData::Interpolation interpolation);
    void setJitterById(uint32_t id, double jitter);
    Color getValueById(uint32_t id) const;
    Color getValueByIndex(int32_t index) const;
    std::vector<ColorData> getCurveData();
    const std::vector<ColorData>& getCurveData() const;

    // Same points in the same order by position, colour and interpolation; ids
    // and jitter take no part.
    bool operator==(const GradientData& other) const;

    // Shared by every gradient so ids stay unique across the process.
    static uint32_t counter;

private:
    ColorData* findById(uint32_t id);

    std::vector<ColorData> m_points;
};
