#include "core/util/GradientData.h"

#include "include/core/SkColor.h"

#include <algorithm>
#include <utility>

uint32_t GradientData::counter = 0;

namespace {

constexpr Color kOpaqueBlack{0xff000000u};
constexpr Color kOpaqueWhite{0xffffffffu};

Color opaqueUnless(Color c, bool useAlpha) {
    return useAlpha ? c : Color{(c.argb & 0x00ffffffu) | 0xff000000u};
}

Color blendRgb(Color l, Color r, double t, bool useAlpha) {
    auto channel = [t](uint32_t a, uint32_t b) {
        return static_cast<uint32_t>(static_cast<double>(b) * t + static_cast<double>(a) * (1.0 - t));
    };
    const uint32_t red = channel(l.red(), r.red());
    const uint32_t green = channel(l.green(), r.green());
    const uint32_t blue = channel(l.blue(), r.blue());
    const uint32_t alpha = useAlpha ? channel(l.alpha(), r.alpha()) : 255u;
    return Color{(alpha << 24) | (red << 16) | (green << 8) | blue};
}

Color blendHsv(Color l, Color r, double t, bool useAlpha, int16_t mode) {
    SkScalar hsv1[3];
    SkScalar hsv2[3];
    SkRGBToHSV(l.red(), l.green(), l.blue(), hsv1);
    SkRGBToHSV(r.red(), r.green(), r.blue(), hsv2);
    const double h1 = hsv1[0];
    const double h2 = hsv2[0];
    const double forward = (h2 > h1 ? h2 : h2 + 360.0) - h1;
    const double backward = (h1 >= h2 ? h1 : h1 + 360.0) - h2;
    const bool goForward = mode == 1 ? backward >= forward : forward >= backward;
    float hue = static_cast<float>(goForward ? h1 + forward * t : h1 - backward * t);
    if (hue < 0.0f)
        hue += 360.0f;
    if (hue > 360.0f)
        hue -= 360.0f;
    const SkScalar hsv[3] = {hue, static_cast<float>(hsv2[1] * t + hsv1[1] * (1.0 - t)),
                             static_cast<float>(hsv2[2] * t + hsv1[2] * (1.0 - t))};
    const uint32_t rgb = SkHSVToColor(255, hsv) & 0x00ffffffu;
    uint32_t alpha = 255u;
    if (useAlpha) {
        const float f = static_cast<float>(t * (r.alpha() / 255.0) + (1.0 - t) * (l.alpha() / 255.0));
        alpha = static_cast<uint32_t>(f * 255.0f);
    }
    return Color{(alpha << 24) | rgb};
}

} // namespace

uint32_t GradientData::newUniqueIndex() {
    return counter++;
}

uint32_t GradientData::addPoint(double position, Color value, ColorData::Interpolation interpolation) {
    const uint32_t id = newUniqueIndex();
    m_points.push_back(ColorData{id, std::clamp(position, 0.0, 1.0), 0.0, value, interpolation});
    sort();
    return id;
}

void GradientData::sort() {
    std::sort(m_points.begin(), m_points.end(),
              [](const ColorData& a, const ColorData& b) { return a.position < b.position; });
}

Color GradientData::getValueAtPosition(double x, bool useAlpha, int16_t gradientMode) const {
    if (m_points.empty())
        return kOpaqueWhite;
    if (x <= m_points.front().position)
        return opaqueUnless(m_points.front().value, useAlpha);
    if (x >= m_points.back().position)
        return opaqueUnless(m_points.back().value, useAlpha);
    const auto right = std::upper_bound(m_points.begin(), m_points.end(), x,
                                        [](double v, const ColorData& p) { return v < p.position; });
    // A NaN position, sampled or stored, leaves no point to the right: read it as past the end.
    if (right == m_points.end())
        return opaqueUnless(m_points.back().value, useAlpha);
    const ColorData& r = *right;
    const ColorData& l = *std::prev(right);
    const double t = (x - l.position) / (r.position - l.position);
    if (l.interpolation != ColorData::Linear)
        return opaqueUnless(l.value, useAlpha);
    if (gradientMode == 0)
        return blendRgb(l.value, r.value, t, useAlpha);
    return blendHsv(l.value, r.value, t, useAlpha, gradientMode);
}

void GradientData::removePointAtPosition(double) {}

void GradientData::removePointById(uint32_t id) {
    if (m_points.size() < 2)
        return;
    const auto it =
        std::find_if(m_points.begin(), m_points.end(), [id](const ColorData& p) { return p.id == id; });
    if (it != m_points.end())
        m_points.erase(it);
}

uint32_t GradientData::count() const {
    return static_cast<uint32_t>(m_points.size());
}

void GradientData::setGraph(std::vector<ColorData> points) {
    m_points = std::move(points);
    sort();
}

void GradientData::clear() {
    m_points.clear();
}

ColorData* GradientData::findById(uint32_t id) {
    const auto it =
        std::find_if(m_points.begin(), m_points.end(), [id](const ColorData& p) { return p.id == id; });
    return it == m_points.end() ? nullptr : &*it;
}

void GradientData::setPositionById(uint32_t id, double position) {
    if (ColorData* p = findById(id))
        p->position = position;
    sort();
}

void GradientData::setValueById(uint32_t id, Color value) {
    if (ColorData* p = findById(id))
        p->value = value;
    sort();
}

void GradientData::setInterpolationById(uint32_t id, ColorData::Interpolation interpolation) {
    if (ColorData* p = findById(id))
        p->interpolation = interpolation;
    sort();
}

void GradientData::setJitterById(uint32_t id, double jitter) {
    if (ColorData* p = findById(id))
        p->jitter = jitter;
    sort();
}

Color GradientData::getValueById(uint32_t id) const {
    const auto it =
        std::find_if(m_points.begin(), m_points.end(), [id](const ColorData& p) { return p.id == id; });
    return it == m_points.end() ? kOpaqueBlack : it->value;
}

Color GradientData::getValueByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_points.size())
        return kOpaqueBlack;
    return m_points[static_cast<size_t>(index)].value;
}

std::vector<ColorData> GradientData::getCurveData() {
    return m_points;
}

const std::vector<ColorData>& GradientData::getCurveData() const {
    return m_points;
}

bool GradientData::operator==(const GradientData& other) const {
    return std::equal(m_points.begin(), m_points.end(), other.m_points.begin(), other.m_points.end(),
                      [](const ColorData& a, const ColorData& b) {
                          return a.position == b.position && a.value == b.value &&
                                 a.interpolation == b.interpolation;
                      });
}
