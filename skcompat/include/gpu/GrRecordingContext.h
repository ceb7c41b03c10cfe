#pragma once

#include "include/core/SkRefCnt.h"

// A context that GPU surfaces and images belong to.
class SK_API GrRecordingContext : public SkRefCnt {
public:
    ~GrRecordingContext() override = default;

    // Whether the context has been abandoned; its surfaces then draw but no longer reach the GPU.
    virtual bool abandoned() = 0;

protected:
    GrRecordingContext() = default;
};
