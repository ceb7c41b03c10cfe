#include "tests/core/render/MediaProbe.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkColor.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace orrery::test {

namespace {

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

} // namespace

std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) {
        return out;
    }
    std::array<char, 65536> buffer;
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        out.append(buffer.data(), n);
    }
    return out;
}

StreamInfo probe(const std::string& path) {
    const std::string out =
        run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
            "stream=codec_name,profile,codec_tag_string,pix_fmt,r_frame_rate,color_space,width,height,"
            "nb_read_frames:stream_tags=encoder -of json " +
            quoted(path));
    StreamInfo info;
    const auto json = nlohmann::json::parse(out, nullptr, false);
    if (json.is_discarded() || !json.contains("streams") || json["streams"].empty()) {
        return info;
    }
    const auto& s = json["streams"][0];
    auto text = [&](const char* key) { return s.contains(key) ? s[key].get<std::string>() : std::string(); };
    info.codec = text("codec_name");
    info.profile = text("profile");
    info.codecTag = text("codec_tag_string");
    info.pixelFormat = text("pix_fmt");
    info.frameRate = text("r_frame_rate");
    info.colorSpace = text("color_space");
    if (s.contains("tags") && s["tags"].contains("encoder")) {
        info.encoder = s["tags"]["encoder"].get<std::string>();
    }
    info.width = s.value("width", 0);
    info.height = s.value("height", 0);
    info.frames = s.contains("nb_read_frames") ? std::stoi(s["nb_read_frames"].get<std::string>()) : 0;
    return info;
}

std::vector<double> frameTimes(const std::string& path) {
    const std::string out =
        run("ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of csv=p=0 " + quoted(path));
    std::vector<double> times;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        if (!line.empty()) {
            times.push_back(std::stod(line));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return times;
}

DecodedFrames decode(const std::string& path, const std::string& decoder) {
    DecodedFrames result;
    const StreamInfo info = probe(path);
    result.width = info.width;
    result.height = info.height;
    const std::string codec = decoder.empty() ? "" : "-c:v " + decoder + " ";
    const std::string bytes = run("ffmpeg -v error " + codec + "-i " + quoted(path) +
                                  " -f rawvideo -pix_fmt rgba -vsync passthrough -");
    const size_t frameSize = static_cast<size_t>(result.width) * static_cast<size_t>(result.height) * 4;
    for (size_t at = 0; frameSize > 0 && at + frameSize <= bytes.size(); at += frameSize) {
        result.frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + frameSize));
    }
    return result;
}

SkBitmap flatBitmap(int width, int height, int colorType, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SkBitmap bitmap;
    bitmap.allocPixels(
        SkImageInfo::Make(width, height, static_cast<SkColorType>(colorType), kPremul_SkAlphaType));
    bitmap.eraseColor(SkColorSetARGB(a, r, g, b));
    return bitmap;
}

} // namespace orrery::test
