#include "core/geometry/VectorTrim.h"

#include "core/geometry/PathTrim.h"

void VectorTrim::apply(orrery::Path& path) const {
    orrery::trimPath(path, start, end, travel, reversed);
}
