#include "include/utils/SkCamera.h"

namespace {

constexpr float kUnitsPerInch = 72.0f;

SkScalar dotDiv(const SkV3& a, const float b[3], SkScalar denom) {
    SkScalar prod = 0;
    prod += a.x * b[0];
    prod += a.y * b[1];
    prod += a.z * b[2];
    return prod / denom;
}

} // namespace

SkPatch3D::SkPatch3D() {
    this->reset();
}

void SkPatch3D::reset() {
    fOrigin = {0, 0, 0};
    fU = {SK_Scalar1, 0, 0};
    fV = {0, -SK_Scalar1, 0};
}

void SkPatch3D::transform(const SkM44& m, SkPatch3D* dst) const {
    if (dst == nullptr) {
        dst = const_cast<SkPatch3D*>(this);
    }
    const SkV3 u = m * fU;
    const SkV3 v = m * fV;
    const SkV4 origin = m.map(fOrigin.x, fOrigin.y, fOrigin.z, 1);
    dst->fU = u;
    dst->fV = v;
    dst->fOrigin = {origin.x, origin.y, origin.z};
}

SkCamera3D::SkCamera3D() {
    this->reset();
}

void SkCamera3D::reset() {
    fLocation = {0, 0, -8 * kUnitsPerInch};
    fAxis = {0, 0, SK_Scalar1};
    fZenith = {0, -SK_Scalar1, 0};
    fObserver = {0, 0, fLocation.z};
    fNeedToUpdate = true;
}

void SkCamera3D::update() {
    fNeedToUpdate = true;
}

void SkCamera3D::doUpdate() const {
    // Orthonormal basis: cross (x), zenith (y) and axis (z).
    const SkV3 axis = fAxis.normalize();
    SkV3 zenith = fZenith - axis.dot(fZenith) * axis;
    zenith = zenith.normalize();
    const SkV3 cross = axis.cross(zenith);

    // A z-shear along the view axis by the observer's x and y, and a scale in x and y by the
    // observer's distance (the observer sits on the negative z side).
    const SkScalar x = fObserver.x;
    const SkScalar y = fObserver.y;
    const SkScalar z = fObserver.z;
    fOrientation.setAll(x * axis.x - z * cross.x, x * axis.y - z * cross.y, x * axis.z - z * cross.z,
                        y * axis.x - z * zenith.x, y * axis.y - z * zenith.y, y * axis.z - z * zenith.z,
                        axis.x, axis.y, axis.z);
}

void SkCamera3D::patchToMatrix(const SkPatch3D& quilt, SkMatrix* matrix) const {
    if (fNeedToUpdate) {
        this->doUpdate();
        fNeedToUpdate = false;
    }

    float map[9];
    fOrientation.get9(map);
    const SkV3 diff = quilt.fOrigin - fLocation;
    // Distance of the patch origin along the view axis; dividing by it normalises the
    // result so that the last element is 1.
    const SkScalar dot = diff.dot({map[6], map[7], map[8]});

    // fOrientation * [fU fV diff], divided by dot.
    matrix->setAll(dotDiv(quilt.fU, map + 0, dot), dotDiv(quilt.fV, map + 0, dot), dotDiv(diff, map + 0, dot),
                   dotDiv(quilt.fU, map + 3, dot), dotDiv(quilt.fV, map + 3, dot), dotDiv(diff, map + 3, dot),
                   dotDiv(quilt.fU, map + 6, dot), dotDiv(quilt.fV, map + 6, dot), SK_Scalar1);
}

Sk3DView::Sk3DView() : fStack(1) {}

Sk3DView::~Sk3DView() = default;

void Sk3DView::save() {
    fStack.push_back(fStack.back());
}

void Sk3DView::restore() {
    if (fStack.size() > 1) {
        fStack.pop_back();
    }
}

void Sk3DView::setCameraLocation(SkScalar x, SkScalar y, SkScalar z) {
    const SkScalar lz = z * kUnitsPerInch;
    fCamera.fLocation = {x * kUnitsPerInch, y * kUnitsPerInch, lz};
    fCamera.fObserver = {0, 0, lz};
    fCamera.update();
}

SkScalar Sk3DView::getCameraLocationX() const {
    return fCamera.fLocation.x / kUnitsPerInch;
}

SkScalar Sk3DView::getCameraLocationY() const {
    return fCamera.fLocation.y / kUnitsPerInch;
}

SkScalar Sk3DView::getCameraLocationZ() const {
    return fCamera.fLocation.z / kUnitsPerInch;
}

void Sk3DView::translate(SkScalar x, SkScalar y, SkScalar z) {
    fStack.back().preTranslate(x, y, z);
}

void Sk3DView::rotateX(SkScalar deg) {
    fStack.back().preConcat(SkM44::Rotate({1, 0, 0}, deg * SK_ScalarPI / 180));
}

// World y points up while view y points down, hence the negated axis.
void Sk3DView::rotateY(SkScalar deg) {
    fStack.back().preConcat(SkM44::Rotate({0, -1, 0}, deg * SK_ScalarPI / 180));
}

void Sk3DView::rotateZ(SkScalar deg) {
    fStack.back().preConcat(SkM44::Rotate({0, 0, 1}, deg * SK_ScalarPI / 180));
}

void Sk3DView::getMatrix(SkMatrix* matrix) const {
    if (matrix != nullptr) {
        SkPatch3D patch;
        patch.transform(fStack.back());
        fCamera.patchToMatrix(patch, matrix);
    }
}
