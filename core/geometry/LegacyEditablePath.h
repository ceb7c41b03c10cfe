#pragma once

#include "geometry/BasePath.h"

// The editable path of older scenes, kept so that they can still be read.
class LegacyEditablePath {
public:
    // Legacy paths never compare equal: a consumer must always take a new one.
    bool operator==(const LegacyEditablePath&) const { return false; }

    const BasePath& rawPath() const { return path; }

    BasePath path;
};
