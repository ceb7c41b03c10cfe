#include "tests/skcompat/codec/CodecTestSupport.h"

#include "include/core/SkImageInfo.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace orrery::test {

namespace {

std::vector<uint8_t> decodeBase64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const size_t v = kAlphabet.find(c);
        if (v == std::string_view::npos)
            break;
        bits = bits << 6 | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return out;
}

} // namespace

DecodedPixels decodeWithSkCompat(sk_sp<SkData> data, SkAlphaType alphaType) {
    std::unique_ptr<SkImageGenerator> generator = SkImageGenerator::MakeFromEncoded(std::move(data));
    if (!generator)
        return {};
    const SkImageInfo& info = generator->getInfo();
    DecodedPixels out{info.width(), info.height(), {}};
    out.rgba.resize(static_cast<size_t>(info.width()) * info.height() * 4);
    if (generator->getInfo().isOpaque())
        alphaType = kOpaque_SkAlphaType;
    const SkImageInfo rgba =
        SkImageInfo::Make(info.width(), info.height(), kRGBA_8888_SkColorType, alphaType);
    if (!generator->getPixels(rgba, out.rgba.data(), static_cast<size_t>(info.width()) * 4))
        return {};
    return out;
}

DecodedPixels decodedFromReference(const nlohmann::json& answer) {
    if (!answer.contains("pixels"))
        return {};
    DecodedPixels out{answer.at("width").get<int>(), answer.at("height").get<int>(),
                      decodeBase64(answer.at("pixels").get<std::string>())};
    return out;
}

int largestDifference(const DecodedPixels& a, const DecodedPixels& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
        return -1;
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
    return largest;
}

} // namespace orrery::test
