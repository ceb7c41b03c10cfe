#include "include/gpu/gl/GrGLInterface.h"

#include "src/gpu/GlUploader.h"

#include <GL/glew.h>

sk_sp<const GrGLInterface> GrGLMakeNativeInterface() {
    if (!skc::currentGLContext()) {
        return nullptr;
    }
    // Core profiles need the entry points looked up without the extension string.
    glewExperimental = GL_TRUE;
    GLenum status = glewInit();
    // glewInit's query of the extension string leaves an error on core profiles; nothing else may see it.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (status != GLEW_OK || !glBlitFramebuffer || !glGenFramebuffers) {
        return nullptr;
    }
    auto interface = sk_make_sp<GrGLInterface>();
    interface->fFunctions.fGetString = glGetString;
    return interface;
}
