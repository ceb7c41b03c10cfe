#pragma once

typedef unsigned int GrGLenum;
typedef unsigned int GrGLuint;
typedef unsigned char GrGLubyte;

// An OpenGL framebuffer object: its name and the sized internal format of its colour buffer.
struct GrGLFramebufferInfo {
    GrGLuint fFBOID = 0;
    GrGLenum fFormat = 0;

    bool operator==(const GrGLFramebufferInfo& that) const {
        return fFBOID == that.fFBOID && fFormat == that.fFormat;
    }
};
