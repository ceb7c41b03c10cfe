#include "include/core/SkImage.h"
#include "include/core/SkShader.h"

sk_sp<SkShader> SkImage::makeShader(SkTileMode, SkTileMode, const SkSamplingOptions&, const SkMatrix*) const {
    return nullptr;
}
