#pragma once

#include "include/core/SkImage.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkTileMode.h"
#include "src/shaders/SkShaderBase.h"

namespace skc {
class DeviceToLocal;
class ImageContext;
} // namespace skc

// An image's pixels, tiled and sampled; alpha-only images are tinted with the paint's colour.
class SkImageShader final : public SkShaderBase {
public:
    SkImageShader(sk_sp<SkImage> image, SkTileMode tileX, SkTileMode tileY, const SkSamplingOptions& sampling,
                  const SkMatrix& localMatrix);

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override;
    std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const override;
    bool isOpaque() const override;
    const char* getTypeName() const override { return "SkImageShader"; }

private:
    std::unique_ptr<skc::ImageContext> makeImageContext(const skc::ShaderContextRec& rec,
                                                        const skc::DeviceToLocal& mapping,
                                                        const SkMatrix& deviceToImage) const;

    sk_sp<SkImage> fImage;
    SkTileMode fTileX;
    SkTileMode fTileY;
    SkSamplingOptions fSampling;
    SkMatrix fLocalMatrix;
};
