#pragma once

namespace orrery {

// The camera transform that a composition reads to build its camera matrix.
struct ThreeDTransform {
    double positionX = 0.0;
    double positionY = 0.0;
    double positionZ = 0.0;
    double rotationX = 0.0;
    double rotationY = 0.0;
    double rotationZ = 0.0;
    double targetX = 0.0;
    double targetY = 0.0;
    double targetZ = 0.0;
    float perspectiveDistance = 1000.0f;

    // The doubles within 0.001 each, the distance exactly.
    bool operator==(const ThreeDTransform& other) const;
};

} // namespace orrery
