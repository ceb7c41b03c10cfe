#pragma once

#include "core/values/KeyInterpolationType.h"
#include "core/values/Num.h"

#include <cstdint>
#include <vector>

// One point of a value curve; the handles are offsets from the point.
class GraphPointData {
public:
    double position = 0.0;
    num2<double> left{-0.3, 0.0};
    num2<double> right{0.3, 0.0};
    double value = 0.5;
    bool locked = false;
    orrery::KeyInterpolationType interpolation = orrery::KeyInterpolationType::Linear;
    uint32_t uid = 0;
};

// An editable value curve: points with process-unique ids, kept sorted by
// position.
class GraphCurveData {
public:
    GraphCurveData() = default;

    uint32_t newUniqueIndex();
    uint32_t addPoint(double position, double value);
    uint32_t addPoint(const num2<double>& point);
    uint32_t addPoint(double position, double value, num2<double> left, num2<double> right, bool locked,
                      orrery::KeyInterpolationType interpolation);
    void sort();
    // The curve through the points at a horizontal position; 0 for a curve without points.
    double getValueAtPosition(double position) const;
    void removePointAtPosition(double position);
    // Takes an id as addPoint returns it, not a place in the list.
    void removePointAtIndex(uint32_t id);
    void setGraph(std::vector<GraphPointData> points);
    void setGraph(std::vector<num2<double>> points);
    void clear();
    void setValueById(uint32_t id, double position, double value, const num2<double>& left,
                      const num2<double>& right, const orrery::KeyInterpolationType& interpolation);
    GraphPointData getPointDataWithUid(uint32_t id);
    void printGraphData();
    int32_t count() const;
    void setInterpolation(orrery::KeyInterpolationType interpolation);
    const std::vector<GraphPointData>& points() const { return m_points; }

    // Positions, values and interpolations exactly, handles within 0.001; locks
    // and ids take no part.
    bool operator==(const GraphCurveData& other) const;

    // Where the search for the next id starts; shared by every curve.
    static uint32_t counter;

private:
    bool uidExists(uint32_t id) const;
    uint32_t append(GraphPointData point);

    std::vector<GraphPointData> m_points;
};
