// Sk3DView against an independent pinhole projection computed in double precision: a view
// point (x, y) is the 3D point (x, -y, 0) (world y points up), transformed, then projected
// from the camera onto the z = 0 plane. Tolerance 1e-3 absolute + 1e-5 relative.

#include "include/utils/SkCamera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace orrery::test {
namespace {

using Vec3 = std::array<double, 3>;

Vec3 rotate(Vec3 p, int axis, double degrees) {
    const double r = degrees * M_PI / 180;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    Vec3 out = p;
    out[i] = c * p[i] - s * p[j];
    out[j] = s * p[i] + c * p[j];
    return out;
}

struct Step {
    char kind; // 't' translate, 'x', 'y', 'z' rotate
    double a, b, c;
};

// The view's calls pre-multiply, so the last call acts on the point first.
Vec3 transformPoint(Vec3 p, const std::vector<Step>& steps) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        switch (it->kind) {
        case 't':
            p = {p[0] + it->a, p[1] + it->b, p[2] + it->c};
            break;
        case 'x':
            p = rotate(p, 0, it->a);
            break;
        case 'y':
            // Positive rotateY turns the view's x axis away, about world -y.
            p = rotate(p, 1, -it->a);
            break;
        case 'z':
            p = rotate(p, 2, it->a);
            break;
        }
    }
    return p;
}

void apply(Sk3DView* view, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        switch (s.kind) {
        case 't':
            view->translate(s.a, s.b, s.c);
            break;
        case 'x':
            view->rotateX(s.a);
            break;
        case 'y':
            view->rotateY(s.a);
            break;
        case 'z':
            view->rotateZ(s.a);
            break;
        }
    }
}

TEST(SkCameraTest, MatrixIsThePinholeProjectionOfTheTransformedPlane) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        double cameraZInches;
    } cases[] = {
        {"nothing", {}, -8},
        {"rotate x", {{'x', 40, 0, 0}}, -8},
        {"rotate y", {{'y', 25, 0, 0}}, -8},
        {"rotate z", {{'z', 60, 0, 0}}, -8},
        {"push back and tilt", {{'t', 10, -20, 100}, {'x', -30, 0, 0}, {'y', 15, 0, 0}}, -8},
        {"closer camera", {{'y', 45, 0, 0}, {'t', 5, 5, 0}}, -4},
    };
    const double points[][2] = {{0, 0}, {100, 0}, {0, 100}, {-50, 75}, {120, -40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sk3DView view;
        view.setCameraLocation(0, 0, static_cast<float>(c.cameraZInches));
        apply(&view, c.steps);
        SkMatrix m;
        view.getMatrix(&m);
        const double eye = -c.cameraZInches * 72;
        for (const auto& pt : points) {
            const Vec3 p = transformPoint({pt[0], -pt[1], 0}, c.steps);
            const double scale = eye / (p[2] + eye);
            const double x = p[0] * scale;
            const double y = -p[1] * scale;
            const SkPoint mapped = m.mapXY(static_cast<float>(pt[0]), static_cast<float>(pt[1]));
            EXPECT_NEAR(mapped.fX, x, 1e-3 + 1e-5 * std::fabs(x)) << pt[0] << "," << pt[1];
            EXPECT_NEAR(mapped.fY, y, 1e-3 + 1e-5 * std::fabs(y)) << pt[0] << "," << pt[1];
        }
    }
}

TEST(SkCameraTest, SaveRestoreAndCameraLocation) {
    Sk3DView view;
    SkMatrix identity;
    view.getMatrix(&identity);
    EXPECT_TRUE(identity.isIdentity());

    view.save();
    view.rotateX(30);
    SkMatrix rotated;
    view.getMatrix(&rotated);
    EXPECT_TRUE(rotated.hasPerspective());
    view.restore();
    SkMatrix restored;
    view.getMatrix(&restored);
    EXPECT_TRUE(restored.isIdentity());

    // A restore without a save is ignored rather than corrupting the stack.
    view.restore();
    view.getMatrix(&restored);
    EXPECT_TRUE(restored.isIdentity());

    EXPECT_FLOAT_EQ(view.getCameraLocationZ(), -8);
    view.setCameraLocation(1, -2, -12);
    EXPECT_FLOAT_EQ(view.getCameraLocationX(), 1);
    EXPECT_FLOAT_EQ(view.getCameraLocationY(), -2);
    EXPECT_FLOAT_EQ(view.getCameraLocationZ(), -12);
}

} // namespace
} // namespace orrery::test
