#include "core/nodes/data/ThreeDTransform.h"

#include <cmath>

namespace orrery {

namespace {
bool near(double a, double b) {
    return std::fabs(a - b) < 0.001;
}
} // namespace

bool ThreeDTransform::operator==(const ThreeDTransform& o) const {
    return near(positionX, o.positionX) && near(positionY, o.positionY) && near(positionZ, o.positionZ) &&
           near(rotationX, o.rotationX) && near(rotationY, o.rotationY) && near(rotationZ, o.rotationZ) &&
           near(targetX, o.targetX) && near(targetY, o.targetY) && near(targetZ, o.targetZ) &&
           perspectiveDistance == o.perspectiveDistance;
}

} // namespace orrery
