#include "core/util/GraphCurveData.h"

#include "core/geometry/Bezier.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <utility>

uint32_t GraphCurveData::counter = 0;

uint32_t GraphCurveData::newUniqueIndex() {
    uint32_t id = counter;
    while (uidExists(id))
        ++id;
    counter = id + 1;
    return id;
}

bool GraphCurveData::uidExists(uint32_t id) const {
    return std::any_of(m_points.begin(), m_points.end(),
                       [id](const GraphPointData& p) { return p.uid == id; });
}

uint32_t GraphCurveData::append(GraphPointData point) {
    point.uid = newUniqueIndex();
    m_points.push_back(point);
    sort();
    return point.uid;
}

uint32_t GraphCurveData::addPoint(double position, double value) {
    return append(GraphPointData{
        position, {-0.3, 0.0}, {0.3, 0.0}, value, true, orrery::KeyInterpolationType::Linear, 0});
}

uint32_t GraphCurveData::addPoint(const num2<double>& point) {
    return append(GraphPointData{
        point.x, {-0.3, 0.0}, {0.3, 0.0}, point.y, false, orrery::KeyInterpolationType::Linear, 0});
}

uint32_t GraphCurveData::addPoint(double position, double value, num2<double> left, num2<double> right,
                                  bool locked, orrery::KeyInterpolationType interpolation) {
    return append(GraphPointData{position, left, right, value, locked, interpolation, 0});
}

void GraphCurveData::sort() {
    std::sort(m_points.begin(), m_points.end(),
              [](const GraphPointData& a, const GraphPointData& b) { return a.position < b.position; });
}

double GraphCurveData::getValueAtPosition(double x) const {
    if (m_points.empty())
        return 0.0;
    if (x <= m_points.front().position)
        return m_points.front().value;
    if (x >= m_points.back().position)
        return m_points.back().value;
    const auto right = std::upper_bound(m_points.begin(), m_points.end(), x,
                                        [](double v, const GraphPointData& p) { return v < p.position; });
    // A NaN position, sampled or stored, leaves no point to the right: read it as past the end.
    if (right == m_points.end())
        return m_points.back().value;
    const GraphPointData& r = *right;
    const GraphPointData& l = *std::prev(right);
    // A linear point's handles count as zero on both of its segments.
    Bezier segment;
    segment.p0 = {l.position, l.value};
    segment.p1 = segment.p0;
    if (l.interpolation != orrery::KeyInterpolationType::Linear)
        segment.p1 = {segment.p0.x + l.right.x, segment.p0.y + l.right.y};
    segment.p3 = {r.position, r.value};
    segment.p2 = segment.p3;
    if (r.interpolation != orrery::KeyInterpolationType::Linear)
        segment.p2 = {segment.p3.x + r.left.x, segment.p3.y + r.left.y};
    const double u = (x - l.position) / (r.position - l.position);
    return std::clamp(segment.constrainedLToR().pointAtX(u).y, 0.0, 1.0);
}

void GraphCurveData::removePointAtPosition(double) {}

void GraphCurveData::removePointAtIndex(uint32_t id) {
    std::erase_if(m_points, [id](const GraphPointData& p) { return p.uid == id; });
}

void GraphCurveData::setGraph(std::vector<GraphPointData> points) {
    m_points = std::move(points);
    sort();
}

void GraphCurveData::setGraph(std::vector<num2<double>> points) {
    for (const num2<double>& p : points)
        m_points.push_back(GraphPointData{p.x,
                                          {-0.3, 0.0},
                                          {0.3, 0.0},
                                          p.y,
                                          false,
                                          orrery::KeyInterpolationType::Linear,
                                          newUniqueIndex()});
    sort();
}

void GraphCurveData::clear() {
    m_points.clear();
}

void GraphCurveData::setValueById(uint32_t id, double position, double value, const num2<double>& left,
                                  const num2<double>& right,
                                  const orrery::KeyInterpolationType& interpolation) {
    const auto it =
        std::find_if(m_points.begin(), m_points.end(), [id](const GraphPointData& p) { return p.uid == id; });
    if (it != m_points.end()) {
        it->position = position;
        it->value = value;
        it->left = left;
        it->right = right;
        it->interpolation = interpolation;
    }
    sort();
}

GraphPointData GraphCurveData::getPointDataWithUid(uint32_t id) {
    const auto it =
        std::find_if(m_points.begin(), m_points.end(), [id](const GraphPointData& p) { return p.uid == id; });
    return it == m_points.end() ? GraphPointData{} : *it;
}

void GraphCurveData::printGraphData() {
    spdlog::debug("Curve Data: ");
    for (const GraphPointData& p : m_points) {
        spdlog::debug("---");
        spdlog::debug("Position: {} value: {}", p.position, p.value);
        spdlog::debug("Left Bezier: {} : {}", p.left.x, p.left.y);
        spdlog::debug("Right Bezier: {} : {}", p.right.x, p.right.y);
    }
}

int32_t GraphCurveData::count() const {
    return static_cast<int32_t>(m_points.size());
}

void GraphCurveData::setInterpolation(orrery::KeyInterpolationType interpolation) {
    for (GraphPointData& p : m_points)
        p.interpolation = interpolation;
}

bool GraphCurveData::operator==(const GraphCurveData& other) const {
    return std::equal(m_points.begin(), m_points.end(), other.m_points.begin(), other.m_points.end(),
                      [](const GraphPointData& a, const GraphPointData& b) {
                          return a.position == b.position && a.value == b.value && a.left == b.left &&
                                 a.right == b.right && a.interpolation == b.interpolation;
                      });
}
