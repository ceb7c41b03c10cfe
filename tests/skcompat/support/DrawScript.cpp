#include "tests/skcompat/support/DrawScript.h"

#include "tests/skcompat/support/PathJson.h"
#include "tests/skcompat/support/RuntimeScript.h"
#include "tests/support/SkRef.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkData.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkM44.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkRRect.h"
#include "include/core/SkShader.h"
#include "include/core/SkSurface.h"
#include "include/core/SkVertices.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkImageFilters.h"
#include "include/effects/SkLumaColorFilter.h"
#include "include/effects/SkPerlinNoiseShader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>

namespace orrery::test {

namespace {

using nlohmann::json;

// A description the replayer cannot read; caught at the top and reported as a test failure.
struct BadDescription : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename T>
T lookup(const std::map<std::string, T>& table, const std::string& name, const char* what) {
    const auto it = table.find(name);
    if (it == table.end())
        throw BadDescription(std::string("unknown ") + what + " " + name);
    return it->second;
}

// JSON has no NaN or infinities, so descriptions spell them "nan", "inf" and "-inf".
json withSpecialNumbers(const json& v) {
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        if (text == "nan")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf")
            return std::numeric_limits<float>::infinity();
        if (text == "-inf")
            return -std::numeric_limits<float>::infinity();
        return v;
    }
    if (v.is_array() || v.is_object()) {
        json out = v;
        for (auto& item : out)
            item = withSpecialNumbers(item);
        return out;
    }
    return v;
}

std::string stringOr(const json& object, const char* key, const char* fallback) {
    return object.contains(key) ? object[key].get<std::string>() : fallback;
}

float floatOr(const json& object, const char* key, float fallback) {
    return object.contains(key) ? object[key].get<float>() : fallback;
}

std::vector<uint8_t> decodeBase64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        const size_t v = kAlphabet.find(c);
        if (v == std::string_view::npos)
            throw BadDescription("bad base64 text");
        bits = bits << 6 | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return out;
}

SkBlendMode blendMode(const std::string& name) {
    static const std::map<std::string, SkBlendMode> table = {
        {"clear", SkBlendMode::kClear},
        {"src", SkBlendMode::kSrc},
        {"dst", SkBlendMode::kDst},
        {"srcOver", SkBlendMode::kSrcOver},
        {"dstOver", SkBlendMode::kDstOver},
        {"srcIn", SkBlendMode::kSrcIn},
        {"dstIn", SkBlendMode::kDstIn},
        {"srcOut", SkBlendMode::kSrcOut},
        {"dstOut", SkBlendMode::kDstOut},
        {"srcATop", SkBlendMode::kSrcATop},
        {"dstATop", SkBlendMode::kDstATop},
        {"xor", SkBlendMode::kXor},
        {"plus", SkBlendMode::kPlus},
        {"modulate", SkBlendMode::kModulate},
        {"screen", SkBlendMode::kScreen},
        {"overlay", SkBlendMode::kOverlay},
        {"darken", SkBlendMode::kDarken},
        {"lighten", SkBlendMode::kLighten},
        {"colorDodge", SkBlendMode::kColorDodge},
        {"colorBurn", SkBlendMode::kColorBurn},
        {"hardLight", SkBlendMode::kHardLight},
        {"softLight", SkBlendMode::kSoftLight},
        {"difference", SkBlendMode::kDifference},
        {"exclusion", SkBlendMode::kExclusion},
        {"multiply", SkBlendMode::kMultiply},
        {"hue", SkBlendMode::kHue},
        {"saturation", SkBlendMode::kSaturation},
        {"color", SkBlendMode::kColor},
        {"luminosity", SkBlendMode::kLuminosity},
    };
    return lookup(table, name, "blend mode");
}

SkTileMode tileMode(const std::string& name) {
    static const std::map<std::string, SkTileMode> table = {
        {"clamp", SkTileMode::kClamp},
        {"repeat", SkTileMode::kRepeat},
        {"mirror", SkTileMode::kMirror},
        {"decal", SkTileMode::kDecal},
    };
    return lookup(table, name, "tile mode");
}

SkClipOp clipOp(const json& call) {
    static const std::map<std::string, SkClipOp> table = {
        {"intersect", SkClipOp::kIntersect},
        {"difference", SkClipOp::kDifference},
    };
    return lookup(table, stringOr(call, "op", "intersect"), "clip op");
}

// [r,g,b,a] floats or "#rrggbbaa".
SkColor4f color(const json& c) {
    if (c.is_string()) {
        const std::string text = c.get<std::string>();
        if (text.size() != 9 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw BadDescription("bad colour " + text);
        float channels[4];
        for (int i = 0; i < 4; ++i)
            channels[i] = static_cast<float>(std::stoul(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255;
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!c.is_array() || c.size() != 4)
        throw BadDescription("bad colour");
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

SkPoint point(const json& p) {
    return SkPoint::Make(p.at(0).get<float>(), p.at(1).get<float>());
}

std::vector<SkPoint> points(const json& list) {
    std::vector<SkPoint> out;
    for (const json& p : list)
        out.push_back(point(p));
    return out;
}

SkRect rect(const json& r) {
    return SkRect::MakeLTRB(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(),
                            r.at(3).get<float>());
}

SkMatrix matrix9(const json& m) {
    if (m.size() != 9)
        throw BadDescription("a local matrix takes 9 numbers");
    float v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = m.at(i).get<float>();
    return SkMatrix::MakeAll(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

// {"rect", "rx", "ry"} or {"rect", "radii": [[rx,ry] x 4]} from the upper-left corner clockwise.
SkRRect rrect(const json& r) {
    SkRRect out;
    if (r.contains("radii")) {
        SkVector radii[4];
        for (int i = 0; i < 4; ++i)
            radii[i] = point(r.at("radii").at(i));
        out.setRectRadii(rect(r.at("rect")), radii);
    } else {
        const float rx = floatOr(r, "rx", 0);
        out.setRectXY(rect(r.at("rect")), rx, floatOr(r, "ry", rx));
    }
    return out;
}

// The generated test images; tools/skref/ops/draw.js makes the same ones.
std::array<uint8_t, 4> patternPixel(const std::string& name, int x, int y, int w, int h) {
    if (name == "checker")
        return ((x >> 2) ^ (y >> 2)) & 1 ? std::array<uint8_t, 4>{255, 255, 255, 255}
                                         : std::array<uint8_t, 4>{32, 64, 160, 255};
    if (name == "ramp")
        return {static_cast<uint8_t>(x * 255 / std::max(w - 1, 1)),
                static_cast<uint8_t>(y * 255 / std::max(h - 1, 1)), static_cast<uint8_t>((x + y) * 37 & 255),
                255};
    if (name == "noise" || name == "noise-alpha") {
        uint32_t v = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
        v = (v ^ v >> 13) * 1274126177u;
        v ^= v >> 16;
        const uint8_t a = name == "noise" ? 255 : static_cast<uint8_t>(64 + (v >> 24) % 192);
        return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), a};
    }
    throw BadDescription("unknown image pattern " + name);
}

// {"width", "height", "pixels": base64 RGBA} or {"width", "height", "pattern"}, with "alphaType".
sk_sp<SkImage> image(const json& desc) {
    const int w = desc.at("width").get<int>();
    const int h = desc.at("height").get<int>();
    std::vector<uint8_t> bytes;
    if (desc.contains("pattern")) {
        const std::string name = desc.at("pattern").get<std::string>();
        bytes.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::ranges::copy(patternPixel(name, x, y, w, h), bytes.begin() + (y * w + x) * 4);
    } else {
        bytes = decodeBase64(desc.at("pixels").get<std::string>());
        if (bytes.size() != static_cast<size_t>(w) * h * 4)
            throw BadDescription("image pixels do not match its size");
    }
    static const std::map<std::string, SkAlphaType> alphaTypes = {
        {"unpremul", kUnpremul_SkAlphaType},
        {"premul", kPremul_SkAlphaType},
        {"opaque", kOpaque_SkAlphaType},
    };
    const SkAlphaType at = lookup(alphaTypes, stringOr(desc, "alphaType", "unpremul"), "alpha type");
    const SkImageInfo info = SkImageInfo::Make(w, h, kRGBA_8888_SkColorType, at);
    sk_sp<SkImage> out =
        SkImage::MakeRasterData(info, SkData::MakeWithCopy(bytes.data(), bytes.size()), w * 4);
    if (!out)
        throw BadDescription("cannot make image");
    return out;
}

SkSamplingOptions sampling(const json& call, const char* key) {
    if (!call.contains(key))
        return {};
    const json& s = call[key];
    if (s.contains("cubic")) {
        static const std::map<std::string, SkCubicResampler> cubics = {
            {"mitchell", SkCubicResampler::Mitchell()},
            {"catmullrom", SkCubicResampler::CatmullRom()},
        };
        return SkSamplingOptions(lookup(cubics, s.at("cubic").get<std::string>(), "cubic"));
    }
    static const std::map<std::string, SkFilterMode> filters = {
        {"nearest", SkFilterMode::kNearest},
        {"linear", SkFilterMode::kLinear},
    };
    static const std::map<std::string, SkMipmapMode> mipmaps = {
        {"none", SkMipmapMode::kNone},
        {"nearest", SkMipmapMode::kNearest},
        {"linear", SkMipmapMode::kLinear},
    };
    return {lookup(filters, stringOr(s, "filter", "nearest"), "filter"),
            lookup(mipmaps, stringOr(s, "mipmap", "none"), "mipmap mode")};
}

sk_sp<SkShader> shader(const json& s);

struct GradientArgs {
    std::vector<SkColor4f> colors;
    std::vector<float> positions;
    SkTileMode mode;
    uint32_t flags;
    SkMatrix localMatrix;
    bool hasLocalMatrix;

    explicit GradientArgs(const json& s)
        : mode(tileMode(stringOr(s, "tileMode", "clamp"))), flags(s.value("flags", 0u)),
          hasLocalMatrix(s.contains("localMatrix")) {
        for (const json& c : s.at("colors"))
            colors.push_back(color(c));
        if (s.contains("positions"))
            positions = s.at("positions").get<std::vector<float>>();
        if (hasLocalMatrix)
            localMatrix = matrix9(s.at("localMatrix"));
    }
    const float* pos() const { return positions.empty() ? nullptr : positions.data(); }
    int count() const { return static_cast<int>(colors.size()); }
    const SkMatrix* matrix() const { return hasLocalMatrix ? &localMatrix : nullptr; }
};

sk_sp<SkShader> shader(const json& s) {
    const std::string kind = s.at("kind").get<std::string>();
    if (kind == "color")
        return SkShaders::Color(color(s.at("color")), nullptr);
    if (kind == "blend")
        return SkShaders::Blend(blendMode(s.at("mode").get<std::string>()), shader(s.at("dst")),
                                shader(s.at("src")));
    if (kind == "runtime") {
        sk_sp<SkShader> out = runtimeShader(s, [](const json& child) { return shader(child); });
        if (!out)
            throw BadDescription("runtime shader does not compile");
        return out;
    }
    if (kind == "fractalNoise" || kind == "turbulence") {
        const SkPoint frequency = point(s.at("baseFrequency"));
        SkISize tile = SkISize::MakeEmpty();
        if (s.contains("tileSize"))
            tile = {s.at("tileSize").at(0).get<int>(), s.at("tileSize").at(1).get<int>()};
        const auto make = kind == "fractalNoise" ? SkPerlinNoiseShader::MakeFractalNoise
                                                 : SkPerlinNoiseShader::MakeTurbulence;
        return make(frequency.x(), frequency.y(), s.at("octaves").get<int>(), s.at("seed").get<float>(),
                    tile.isEmpty() ? nullptr : &tile);
    }
    if (kind == "image") {
        const SkTileMode tx = tileMode(stringOr(s, "tileX", "clamp"));
        const SkTileMode ty = s.contains("tileY") ? tileMode(s.at("tileY").get<std::string>()) : tx;
        const SkMatrix m = s.contains("localMatrix") ? matrix9(s.at("localMatrix")) : SkMatrix::I();
        return image(s.at("image"))->makeShader(tx, ty, sampling(s, "sampling"), &m);
    }
    const GradientArgs g(s);
    if (kind == "linear") {
        const SkPoint pts[2] = {point(s.at("points").at(0)), point(s.at("points").at(1))};
        return SkGradientShader::MakeLinear(pts, g.colors.data(), nullptr, g.pos(), g.count(), g.mode,
                                            g.flags, g.matrix());
    }
    if (kind == "radial")
        return SkGradientShader::MakeRadial(point(s.at("center")), s.at("radius").get<float>(),
                                            g.colors.data(), nullptr, g.pos(), g.count(), g.mode, g.flags,
                                            g.matrix());
    if (kind == "conical")
        return SkGradientShader::MakeTwoPointConical(point(s.at("start")), s.at("startRadius").get<float>(),
                                                     point(s.at("end")), s.at("endRadius").get<float>(),
                                                     g.colors.data(), nullptr, g.pos(), g.count(), g.mode,
                                                     g.flags, g.matrix());
    if (kind == "sweep") {
        const SkPoint c = point(s.at("center"));
        return SkGradientShader::MakeSweep(c.x(), c.y(), g.colors.data(), nullptr, g.pos(), g.count(), g.mode,
                                           floatOr(s, "startAngle", 0), floatOr(s, "endAngle", 360), g.flags,
                                           g.matrix());
    }
    throw BadDescription("unknown shader kind " + kind);
}

// {"kind": "matrix", "matrix"} | {"kind": "luma"} | {"kind": "linearToSRGB"} | {"kind": "srgbToLinear"} |
// {"kind": "compose", "outer", "inner"} | {"kind": "runtime", "sksl", "uniforms"}
sk_sp<SkColorFilter> colorFilter(const json& d) {
    const std::string kind = d.at("kind").get<std::string>();
    if (kind == "matrix") {
        const std::vector<float> m = d.at("matrix").get<std::vector<float>>();
        if (m.size() != 20)
            throw BadDescription("a colour matrix takes 20 numbers");
        return SkColorFilters::Matrix(m.data());
    }
    if (kind == "luma")
        return SkLumaColorFilter::Make();
    if (kind == "linearToSRGB")
        return SkColorFilters::LinearToSRGBGamma();
    if (kind == "srgbToLinear")
        return SkColorFilters::SRGBToLinearGamma();
    if (kind == "compose")
        return SkColorFilters::Compose(colorFilter(d.at("outer")), colorFilter(d.at("inner")));
    if (kind == "runtime") {
        sk_sp<SkColorFilter> out = runtimeColorFilter(d, [](const json& child) { return shader(child); });
        if (!out)
            throw BadDescription("runtime colour filter does not compile");
        return out;
    }
    throw BadDescription("unknown colour filter " + kind);
}

// {"style", "sigma", "respectCTM"}
sk_sp<SkMaskFilter> maskFilter(const json& d) {
    static const std::map<std::string, SkBlurStyle> styles = {
        {"normal", kNormal_SkBlurStyle},
        {"solid", kSolid_SkBlurStyle},
        {"outer", kOuter_SkBlurStyle},
        {"inner", kInner_SkBlurStyle},
    };
    sk_sp<SkMaskFilter> filter =
        SkMaskFilter::MakeBlur(lookup(styles, stringOr(d, "style", "normal"), "blur style"),
                               d.at("sigma").get<float>(), d.value("respectCTM", true));
    if (!filter)
        throw BadDescription("no mask filter");
    return filter;
}

sk_sp<SkImageFilter> imageFilter(const json& d);

sk_sp<SkImageFilter> optionalImageFilter(const json& d, const char* key) {
    return d.contains(key) && !d.at(key).is_null() ? imageFilter(d.at(key)) : nullptr;
}

// The image filters of tools/skref/ops/draw.js.
sk_sp<SkImageFilter> imageFilter(const json& d) {
    const std::string kind = d.at("kind").get<std::string>();
    sk_sp<SkImageFilter> f;
    if (kind == "blur")
        f = SkImageFilters::Blur(d.at("sigmaX").get<float>(), d.at("sigmaY").get<float>(),
                                 tileMode(stringOr(d, "tileMode", "decal")), optionalImageFilter(d, "input"));
    else if (kind == "dropShadowOnly")
        f = SkImageFilters::DropShadowOnly(d.at("dx").get<float>(), d.at("dy").get<float>(),
                                           d.at("sigmaX").get<float>(), d.at("sigmaY").get<float>(),
                                           color(d.at("color")).toSkColor(), optionalImageFilter(d, "input"));
    else if (kind == "offset")
        f = SkImageFilters::Offset(d.at("dx").get<float>(), d.at("dy").get<float>(),
                                   optionalImageFilter(d, "input"));
    else if (kind == "colorFilter")
        f = SkImageFilters::ColorFilter(colorFilter(d.at("colorFilter")), optionalImageFilter(d, "input"));
    else if (kind == "blend")
        f = SkImageFilters::Blend(blendMode(d.at("mode").get<std::string>()),
                                  optionalImageFilter(d, "background"), optionalImageFilter(d, "foreground"));
    else if (kind == "merge") {
        std::vector<sk_sp<SkImageFilter>> inputs;
        for (const json& input : d.at("inputs"))
            inputs.push_back(input.is_null() ? nullptr : imageFilter(input));
        return SkImageFilters::Merge(inputs.data(), static_cast<int>(inputs.size()));
    } else if (kind == "compose")
        f = SkImageFilters::Compose(imageFilter(d.at("outer")), imageFilter(d.at("inner")));
    else
        throw BadDescription("unknown image filter " + kind);
    if (!f)
        throw BadDescription("no " + kind + " image filter");
    return f;
}

// {"color", "alpha", "aa", "style", "strokeWidth", "cap", "join", "miter", "blendMode", "shader",
//  "colorFilter", "maskFilter", "imageFilter", "blender": a runtime blender}.
SkPaint paint(const json& call) {
    SkPaint p;
    if (!call.contains("paint"))
        return p;
    const json& d = call.at("paint");
    if (d.contains("color"))
        p.setColor4f(color(d.at("color")), nullptr);
    if (d.contains("alpha"))
        p.setAlphaf(d.at("alpha").get<float>());
    p.setAntiAlias(d.value("aa", false));
    static const std::map<std::string, SkPaint::Style> styles = {
        {"fill", SkPaint::kFill_Style},
        {"stroke", SkPaint::kStroke_Style},
        {"strokeAndFill", SkPaint::kStrokeAndFill_Style},
    };
    p.setStyle(lookup(styles, stringOr(d, "style", "fill"), "paint style"));
    if (d.contains("strokeWidth"))
        p.setStrokeWidth(d.at("strokeWidth").get<float>());
    static const std::map<std::string, SkPaint::Cap> caps = {
        {"butt", SkPaint::kButt_Cap},
        {"round", SkPaint::kRound_Cap},
        {"square", SkPaint::kSquare_Cap},
    };
    if (d.contains("cap"))
        p.setStrokeCap(lookup(caps, d.at("cap").get<std::string>(), "cap"));
    static const std::map<std::string, SkPaint::Join> joins = {
        {"miter", SkPaint::kMiter_Join},
        {"round", SkPaint::kRound_Join},
        {"bevel", SkPaint::kBevel_Join},
    };
    if (d.contains("join"))
        p.setStrokeJoin(lookup(joins, d.at("join").get<std::string>(), "join"));
    if (d.contains("miter"))
        p.setStrokeMiter(d.at("miter").get<float>());
    if (d.contains("blendMode"))
        p.setBlendMode(blendMode(d.at("blendMode").get<std::string>()));
    if (d.contains("shader"))
        p.setShader(shader(d.at("shader")));
    if (d.contains("blender")) {
        sk_sp<SkBlender> blender = runtimeBlender(d.at("blender"));
        if (!blender)
            throw BadDescription("runtime blender does not compile");
        p.setBlender(std::move(blender));
    }
    if (d.contains("colorFilter"))
        p.setColorFilter(colorFilter(d.at("colorFilter")));
    if (d.contains("maskFilter"))
        p.setMaskFilter(maskFilter(d.at("maskFilter")));
    if (d.contains("imageFilter"))
        p.setImageFilter(imageFilter(d.at("imageFilter")));
    return p;
}

void saveLayer(SkCanvas* canvas, const json& call) {
    SkPaint layerPaint;
    const bool hasPaint = call.contains("alpha") || call.contains("blendMode") || call.contains("blender") ||
                          call.contains("colorFilter") || call.contains("imageFilter");
    if (call.contains("alpha"))
        layerPaint.setAlphaf(call.at("alpha").get<float>());
    if (call.contains("blendMode"))
        layerPaint.setBlendMode(blendMode(call.at("blendMode").get<std::string>()));
    if (call.contains("blender")) {
        sk_sp<SkBlender> blender = runtimeBlender(call.at("blender"));
        if (!blender)
            throw BadDescription("runtime blender does not compile");
        layerPaint.setBlender(std::move(blender));
    }
    if (call.contains("colorFilter"))
        layerPaint.setColorFilter(colorFilter(call.at("colorFilter")));
    if (call.contains("imageFilter"))
        layerPaint.setImageFilter(imageFilter(call.at("imageFilter")));
    const SkRect bounds = call.contains("bounds") ? rect(call.at("bounds")) : SkRect();
    const SkCanvas::SaveLayerFlags flags = call.value("f16", false) ? SkCanvas::kF16ColorType : 0;
    canvas->saveLayer(SkCanvas::SaveLayerRec(call.contains("bounds") ? &bounds : nullptr,
                                             hasPaint ? &layerPaint : nullptr, flags));
}

void concat(SkCanvas* canvas, const json& m) {
    if (m.size() == 9) {
        canvas->concat(matrix9(m));
        return;
    }
    if (m.size() != 16)
        throw BadDescription("concat takes 9 or 16 numbers");
    float v[16];
    for (int i = 0; i < 16; ++i)
        v[i] = m.at(i).get<float>();
    canvas->concat(SkM44::RowMajor(v));
}

void drawImageRect(SkCanvas* canvas, const json& call) {
    const sk_sp<SkImage> img = image(call.at("image"));
    const SkRect src =
        call.contains("src") ? rect(call.at("src")) : SkRect::MakeIWH(img->width(), img->height());
    static const std::map<std::string, SkCanvas::SrcRectConstraint> constraints = {
        {"strict", SkCanvas::kStrict_SrcRectConstraint},
        {"fast", SkCanvas::kFast_SrcRectConstraint},
    };
    const SkPaint p = paint(call);
    canvas->drawImageRect(img.get(), src, rect(call.at("dst")), sampling(call, "sampling"),
                          call.contains("paint") ? &p : nullptr,
                          lookup(constraints, stringOr(call, "constraint", "strict"), "constraint"));
}

void drawVertices(SkCanvas* canvas, const json& call) {
    static const std::map<std::string, SkVertices::VertexMode> modes = {
        {"triangles", SkVertices::kTriangles_VertexMode},
        {"strip", SkVertices::kTriangleStrip_VertexMode},
        {"fan", SkVertices::kTriangleFan_VertexMode},
    };
    const std::vector<SkPoint> positions = points(call.at("positions"));
    std::vector<SkPoint> texs;
    if (call.contains("texCoords"))
        texs = points(call.at("texCoords"));
    std::vector<SkColor> colors;
    if (call.contains("colors"))
        for (const json& c : call.at("colors"))
            colors.push_back(color(c).toSkColor());
    std::vector<uint16_t> indices;
    if (call.contains("indices"))
        indices = call.at("indices").get<std::vector<uint16_t>>();
    const sk_sp<SkVertices> vertices = SkVertices::MakeCopy(
        lookup(modes, call.at("mode").get<std::string>(), "vertex mode"), static_cast<int>(positions.size()),
        positions.data(), texs.empty() ? nullptr : texs.data(), colors.empty() ? nullptr : colors.data(),
        static_cast<int>(indices.size()), indices.empty() ? nullptr : indices.data());
    canvas->drawVertices(vertices.get(), blendMode(stringOr(call, "blendMode", "modulate")), paint(call));
}

void runCall(SkCanvas* canvas, const json& call) {
    const std::string name = call.at("call").get<std::string>();
    if (name == "save")
        canvas->save();
    else if (name == "saveLayer")
        saveLayer(canvas, call);
    else if (name == "restore")
        canvas->restore();
    else if (name == "translate")
        canvas->translate(call.at("x").get<float>(), call.at("y").get<float>());
    else if (name == "scale")
        canvas->scale(call.at("x").get<float>(), call.at("y").get<float>());
    else if (name == "rotate")
        canvas->rotate(call.at("degrees").get<float>(), floatOr(call, "px", 0), floatOr(call, "py", 0));
    else if (name == "skew")
        canvas->skew(call.at("x").get<float>(), call.at("y").get<float>());
    else if (name == "concat")
        concat(canvas, call.at("matrix"));
    else if (name == "clipRect")
        canvas->clipRect(rect(call.at("rect")), clipOp(call), call.value("aa", false));
    else if (name == "clipRRect")
        canvas->clipRRect(rrect(call.at("rrect")), clipOp(call), call.value("aa", false));
    else if (name == "clipPath")
        canvas->clipPath(pathFromDesc(call.at("path")), clipOp(call), call.value("aa", false));
    else if (name == "clear")
        canvas->clear(color(call.at("color")));
    else if (name == "drawColor")
        canvas->drawColor(color(call.at("color")), blendMode(stringOr(call, "blendMode", "srcOver")));
    else if (name == "drawPaint")
        canvas->drawPaint(paint(call));
    else if (name == "drawRect")
        canvas->drawRect(rect(call.at("rect")), paint(call));
    else if (name == "drawRRect")
        canvas->drawRRect(rrect(call.at("rrect")), paint(call));
    else if (name == "drawDRRect")
        canvas->drawDRRect(rrect(call.at("outer")), rrect(call.at("inner")), paint(call));
    else if (name == "drawOval")
        canvas->drawOval(rect(call.at("rect")), paint(call));
    else if (name == "drawCircle")
        canvas->drawCircle(point(call.at("center")), call.at("radius").get<float>(), paint(call));
    else if (name == "drawArc")
        canvas->drawArc(rect(call.at("oval")), call.at("startAngle").get<float>(),
                        call.at("sweepAngle").get<float>(), call.value("useCenter", false), paint(call));
    else if (name == "drawPath")
        canvas->drawPath(pathFromDesc(call.at("path")), paint(call));
    else if (name == "drawLine")
        canvas->drawLine(point(call.at("p0")), point(call.at("p1")), paint(call));
    else if (name == "drawPoints") {
        static const std::map<std::string, SkCanvas::PointMode> modes = {
            {"points", SkCanvas::kPoints_PointMode},
            {"lines", SkCanvas::kLines_PointMode},
            {"polygon", SkCanvas::kPolygon_PointMode},
        };
        const std::vector<SkPoint> pts = points(call.at("points"));
        canvas->drawPoints(lookup(modes, call.at("mode").get<std::string>(), "point mode"), pts.size(),
                           pts.data(), paint(call));
    } else if (name == "drawImage") {
        const SkPaint p = paint(call);
        canvas->drawImage(image(call.at("image")).get(), call.at("x").get<float>(), call.at("y").get<float>(),
                          sampling(call, "sampling"), call.contains("paint") ? &p : nullptr);
    } else if (name == "drawImageRect")
        drawImageRect(canvas, call);
    else if (name == "drawVertices")
        drawVertices(canvas, call);
    else
        throw BadDescription("unknown canvas call " + name);
}

SkColorType surfaceColorType(const json& query) {
    static const std::map<std::string, SkColorType> table = {
        {"rgba8888", kRGBA_8888_SkColorType},
        {"bgra8888", kBGRA_8888_SkColorType},
        {"f16", kRGBA_F16_SkColorType},
    };
    return lookup(table, stringOr(query, "colorType", "rgba8888"), "colour type");
}

std::filesystem::path diffFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path build =
        error ? std::filesystem::current_path() : exe.parent_path().parent_path();
    return build / "draw-diffs";
}

// Writes premultiplied RGBA as a PAM file (RGB_ALPHA tuples).
void writePam(const std::filesystem::path& file, const RgbaImage& img) {
    std::ofstream out(file, std::ios::binary);
    out << "P7\nWIDTH " << img.width << "\nHEIGHT " << img.height
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(img.pixels.data()),
              static_cast<std::streamsize>(img.pixels.size()));
}

std::string fileSafe(const std::string& name) {
    std::string out = name;
    std::ranges::replace_if(
        out, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; }, '_');
    return out;
}

} // namespace

namespace {

// True when the pixel differs from one of its eight neighbours.
bool onEdge(const RgbaImage& image, int x, int y) {
    const auto centre = image.at(x, y);
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.width - 1); ++nx) {
            if (image.at(nx, ny) != centre) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::array<uint8_t, 4> RgbaImage::at(int x, int y) const {
    const auto* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

RgbaImage DrawScript::draw(const json& description) {
    RgbaImage out;
    try {
        const json query = withSpecialNumbers(description);
        const int w = query.at("width").get<int>();
        const int h = query.at("height").get<int>();
        const sk_sp<SkSurface> surface =
            SkSurface::MakeRaster(SkImageInfo::Make(w, h, surfaceColorType(query), kPremul_SkAlphaType));
        if (!surface)
            throw BadDescription("cannot make surface");
        SkCanvas* canvas = surface->getCanvas();
        canvas->clear(query.contains("background") ? color(query.at("background")) : SkColor4f{0, 0, 0, 0});
        for (const json& call : query.at("calls"))
            runCall(canvas, call);
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        if (!surface->readPixels(SkImageInfo::Make(w, h, kRGBA_8888_SkColorType, kPremul_SkAlphaType),
                                 pixels.data(), static_cast<size_t>(w) * 4, 0, 0))
            throw BadDescription("cannot read pixels");
        out = {w, h, std::move(pixels)};
    } catch (const std::exception& e) {
        ADD_FAILURE() << "draw script: " << e.what();
    }
    return out;
}

void DrawScript::replay(SkCanvas* canvas, const json& calls) {
    try {
        for (const json& call : withSpecialNumbers(calls))
            runCall(canvas, call);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "draw script: " << e.what();
    }
}

RgbaImage DrawScript::fromReference(const json& answer) {
    RgbaImage out;
    if (!answer.contains("pixels")) {
        ADD_FAILURE() << "reference drawing failed: " << answer.dump().substr(0, 300);
        return out;
    }
    try {
        out.width = answer.at("width").get<int>();
        out.height = answer.at("height").get<int>();
        out.pixels = decodeBase64(answer.at("pixels").get<std::string>());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unreadable reference drawing: " << e.what();
        return {};
    }
    if (out.pixels.size() != static_cast<size_t>(out.width) * out.height * 4) {
        ADD_FAILURE() << "reference drawing has the wrong number of pixels";
        return {};
    }
    return out;
}

::testing::AssertionResult DrawScript::matches(const RgbaImage& ours, const RgbaImage& reference,
                                               const DrawCase& drawCase) {
    if (ours.width != reference.width || ours.height != reference.height || ours.pixels.empty())
        return ::testing::AssertionFailure() << "sizes differ: " << ours.width << "x" << ours.height
                                             << " against " << reference.width << "x" << reference.height;
    int maxDiff = 0;
    int over = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const auto a = ours.at(x, y);
            const auto b = reference.at(x, y);
            int diff = 0;
            for (int c = 0; c < 4; ++c)
                diff = std::max(diff, std::abs(a[c] - b[c]));
            maxDiff = std::max(maxDiff, diff);
            if (diff > drawCase.tolerance && diff <= drawCase.edgeTolerance && onEdge(reference, x, y)) {
                continue;
            }
            if (diff > drawCase.tolerance && over++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    if (over <= drawCase.allowedOver)
        return ::testing::AssertionSuccess();
    const std::filesystem::path folder = diffFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path oursFile = folder / (fileSafe(drawCase.name) + ".ours.pam");
    const std::filesystem::path refFile = folder / (fileSafe(drawCase.name) + ".reference.pam");
    writePam(oursFile, ours);
    writePam(refFile, reference);
    const auto a = ours.at(firstX, firstY);
    const auto b = reference.at(firstX, firstY);
    return ::testing::AssertionFailure()
           << over << " pixels differ by more than " << drawCase.tolerance << " (" << drawCase.allowedOver
           << " allowed; edges up to " << drawCase.edgeTolerance << "), largest difference " << maxDiff
           << "; first at (" << firstX << "," << firstY << "): ours " << +a[0] << "," << +a[1] << "," << +a[2]
           << "," << +a[3] << " reference " << +b[0] << "," << +b[1] << "," << +b[2] << "," << +b[3]
           << "; images: " << oursFile.string() << " " << refFile.string();
}

void DrawScript::expectMatchReference(const std::vector<DrawCase>& cases) {
    json queries = json::array();
    for (const DrawCase& c : cases) {
        json q = c.query;
        q["op"] = "draw";
        queries.push_back(std::move(q));
    }
    const json answers = skref(queries);
    if (answers.size() != cases.size()) {
        ADD_FAILURE() << "the reference answered " << answers.size() << " of " << cases.size() << " drawings";
        return;
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const RgbaImage reference = fromReference(answers[i]);
        const RgbaImage ours = draw(cases[i].query);
        EXPECT_TRUE(matches(ours, reference, cases[i]));
    }
}

} // namespace orrery::test
