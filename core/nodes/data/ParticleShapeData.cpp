#include "core/nodes/data/ParticleShapeData.h"

namespace {

SkTDArray<uint16_t> makeIndices(std::initializer_list<uint16_t> values) {
    SkTDArray<uint16_t> indices;
    for (uint16_t v : values)
        indices.push_back(v);
    return indices;
}

SkTDArray<uint16_t> makeCircleIndices() {
    SkTDArray<uint16_t> indices = makeIndices({14, 15, 16});
    for (uint16_t k = 1; k <= 13; ++k) {
        indices.push_back(0);
        indices.push_back(k);
        indices.push_back(static_cast<uint16_t>(k + 1));
    }
    return indices;
}

// The in-between points sit about 22.9 degrees from the axes, not 22.5: the
// table keeps the shipped values.
constexpr float kNear = 0.92141503f;
constexpr float kFar = 0.38924515f;
constexpr float kDiag = 0.70710677f;

constexpr double A = 0.6946225701831281;
constexpr double B = 0.8535533957183361;
constexpr double C = 0.960707523394376;
constexpr double D = 0.3053774298168719;
constexpr double E = 0.1464466042816639;
constexpr double F = 0.03929247660562396;

} // namespace

const std::vector<SkPoint> ParticleShapeData::squarePoints = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
const SkTDArray<uint16_t> ParticleShapeData::squareIndices = makeIndices({0, 1, 2, 2, 3, 0});
const std::vector<num2<double>> ParticleShapeData::squareTxtPoints = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<SkPoint> ParticleShapeData::circlePoints = {
    {0, 1},           {-kFar, kNear},  {-kDiag, kDiag}, {-kNear, kFar}, {-1, 0},         {-kNear, -kFar},
    {-kDiag, -kDiag}, {-kFar, -kNear}, {0, -1},         {kFar, -kNear}, {kDiag, -kDiag}, {kNear, -kFar},
    {1, 0},           {kNear, kFar},   {kDiag, kDiag},  {kFar, kNear},  {0, 1}};
const SkTDArray<uint16_t> ParticleShapeData::circleIndices = makeCircleIndices();
const std::vector<num2<double>> ParticleShapeData::circleTxtPoints = {
    {0.5, 0}, {A, F}, {B, E}, {C, D},   {1, 0.5}, {C, A}, {B, B}, {A, C},  {0.5, 1},
    {D, C},   {E, B}, {F, A}, {0, 0.5}, {F, D},   {E, E}, {D, F}, {0.5, 0}};

ParticleShapeData::ParticleShapeData() = default;
ParticleShapeData::ParticleShapeData(const ParticleShapeData& other) = default;
ParticleShapeData::ParticleShapeData(ParticleShapeData&& other) noexcept = default;
ParticleShapeData& ParticleShapeData::operator=(const ParticleShapeData& other) = default;
ParticleShapeData& ParticleShapeData::operator=(ParticleShapeData&& other) noexcept = default;
ParticleShapeData::~ParticleShapeData() = default;
