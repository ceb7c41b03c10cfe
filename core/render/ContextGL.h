#pragma once

#include "include/core/SkRefCnt.h"

#include <memory>

class SkSurface;

namespace orrery {

// A hidden GLFW window whose OpenGL context draws into an off-screen framebuffer of the given size,
// wrapped as a skia GPU surface.
class ContextGL {
public:
    ContextGL(int width, int height);
    ~ContextGL();
    ContextGL(const ContextGL&) = delete;
    ContextGL& operator=(const ContextGL&) = delete;

    // Empty when set-up failed.
    sk_sp<SkSurface> surface();
    // Makes this context current on the calling thread, remembering the one that was.
    void makeCurrent();
    // Makes the remembered context current again.
    void restoreCurrent();
    void finaliseRender();

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace orrery
