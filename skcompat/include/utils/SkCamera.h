#pragma once

#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkScalar.h"

#include <vector>

// A plane in 3D: origin plus the world-space images of the local x and y axes.
class SK_API SkPatch3D {
public:
    SkPatch3D();

    // The view plane: x to the right, y down (world y points up).
    void reset();
    // Maps this patch through m into dst, or in place when dst is null.
    void transform(const SkM44& m, SkPatch3D* dst = nullptr) const;

    SkV3 fU, fV;
    SkV3 fOrigin;
};

// Pinhole camera: projects patches onto the z = 0 plane as seen from fObserver.
class SK_API SkCamera3D {
public:
    SkCamera3D();

    // Camera 576 units (8 inches at 72 dpi) behind the z = 0 plane, looking along +z.
    void reset();
    // Call after changing the public fields.
    void update();
    void patchToMatrix(const SkPatch3D&, SkMatrix* matrix) const;

    SkV3 fLocation;
    SkV3 fAxis;
    SkV3 fZenith;
    SkV3 fObserver;

private:
    void doUpdate() const;

    mutable SkMatrix fOrientation;
    mutable bool fNeedToUpdate;
};

// A 3D transform stack with a camera, producing 2D perspective matrices.
class SK_API Sk3DView {
public:
    Sk3DView();
    Sk3DView(const Sk3DView&) = delete;
    Sk3DView& operator=(const Sk3DView&) = delete;
    ~Sk3DView();

    void save();
    // Pops the last save; does nothing when nothing was saved.
    void restore();

    void translate(SkScalar x, SkScalar y, SkScalar z);
    void rotateX(SkScalar deg);
    void rotateY(SkScalar deg);
    void rotateZ(SkScalar deg);

    // Camera position in inches (72 units each); the default is (0, 0, -8).
    void setCameraLocation(SkScalar x, SkScalar y, SkScalar z);
    SkScalar getCameraLocationX() const;
    SkScalar getCameraLocationY() const;
    SkScalar getCameraLocationZ() const;

    void getMatrix(SkMatrix*) const;

private:
    std::vector<SkM44> fStack;
    SkCamera3D fCamera;
};
