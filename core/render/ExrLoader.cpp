#include "core/render/ExrLoader.h"

#include <spdlog/spdlog.h>
#include <tinyexr.h>

#include <array>
#include <fstream>
#include <iterator>

namespace orrery {

namespace {

constexpr int kFloatPixels = 2;

// Takes tinyexr's allocated message (if any) into a string and releases it.
std::string takeError(const char* err) {
    std::string text = err ? err : "";
    if (err) {
        FreeEXRErrorMessage(err);
    }
    return text;
}

// The file's bytes followed by as many zero bytes: tinyexr's multi-part header reader loses track of
// what is left after the first header and may read that far past the end of a truncated file.
struct FileBytes {
    std::vector<unsigned char> bytes;
    size_t size = 0;
};

std::optional<FileBytes> readPadded(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    FileBytes file;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    file.size = file.bytes.size();
    file.bytes.resize(file.size * 2, 0);
    return file;
}

// Asks for float pixels in every channel. The image's channel count is set ahead so that tinyexr's
// clean-up after a failed decode also releases the channel planes.
void prepare(EXRHeader& header, EXRImage& image) {
    InitEXRImage(&image);
    image.num_channels = header.num_channels;
    for (int c = 0; c < header.num_channels; ++c) {
        header.requested_pixel_types[c] = kFloatPixels;
    }
}

// The channel name's last component: layer prefixes such as "diffuse." do not count.
std::string shortName(const char* name) {
    const std::string full = name;
    const size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::optional<std::string> convert(const EXRHeader& header, const EXRImage& image, std::vector<float>& rgba,
                                   int& width, int& height) {
    if (header.num_channels < 1) {
        return "Layer Not Found";
    }
    // Source channel of R, G, B and A; -1 is alpha 1.
    std::array<int, 4> source{0, 0, 0, 0};
    if (header.num_channels > 1) {
        source = {-1, -1, -1, -1};
        const char* names[4] = {"R", "G", "B", "A"};
        for (int c = 0; c < std::min(header.num_channels, 4); ++c) {
            const std::string name = shortName(header.channels[c].name);
            for (int k = 0; k < 4; ++k) {
                if (name == names[k]) {
                    source[k] = c;
                }
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (source[k] < 0) {
                return std::string(names[k]) + " channel not found";
            }
        }
    }

    width = image.width;
    height = image.height;
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
    auto copyPixel = [&](unsigned char* const* planes, int from, size_t to) {
        for (int k = 0; k < 4; ++k) {
            rgba[to * 4 + k] = source[k] < 0 ? 1.0f : reinterpret_cast<const float*>(planes[source[k]])[from];
        }
    };
    if (!image.tiles) {
        for (size_t p = 0; p < static_cast<size_t>(width) * static_cast<size_t>(height); ++p) {
            copyPixel(image.images, static_cast<int>(p), p);
        }
        return std::nullopt;
    }
    for (int t = 0; t < image.num_tiles; ++t) {
        const EXRTile& tile = image.tiles[t];
        for (int y = 0; y < header.tile_size_y; ++y) {
            for (int x = 0; x < header.tile_size_x; ++x) {
                const int px = tile.offset_x * header.tile_size_x + x;
                const int py = tile.offset_y * header.tile_size_y + y;
                if (px >= width || py >= height) {
                    continue;
                }
                copyPixel(tile.images, x + y * header.tile_size_x,
                          static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px));
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> loadSinglePart(const EXRVersion& version, const FileBytes& file,
                                          std::vector<float>& rgba, int& width, int& height) {
    EXRHeader header;
    InitEXRHeader(&header);
    const char* err = nullptr;
    if (ParseEXRHeaderFromMemory(&header, &version, file.bytes.data(), file.size, &err) != TINYEXR_SUCCESS) {
        FreeEXRHeader(&header);
        return takeError(err);
    }
    EXRImage image;
    prepare(header, image);
    if (LoadEXRImageFromMemory(&image, &header, file.bytes.data(), file.size, &err) != TINYEXR_SUCCESS) {
        // tinyexr has already released what a failed single-part load allocated and left the
        // pointers behind; freeing the image again would free them twice.
        FreeEXRHeader(&header);
        return takeError(err);
    }
    std::optional<std::string> result = convert(header, image, rgba, width, height);
    FreeEXRImage(&image);
    FreeEXRHeader(&header);
    return result;
}

std::optional<std::string> loadMultiPart(const EXRVersion& version, const FileBytes& file,
                                         std::vector<float>& rgba, int& width, int& height) {
    EXRHeader** headers = nullptr;
    int count = 0;
    const char* err = nullptr;
    if (ParseEXRMultipartHeaderFromMemory(&headers, &count, &version, file.bytes.data(), file.size, &err) !=
        TINYEXR_SUCCESS) {
        return takeError(err);
    }
    auto freeHeaders = [&] {
        for (int i = 0; i < count; ++i) {
            FreeEXRHeader(headers[i]);
            free(headers[i]);
        }
        free(headers);
    };
    std::vector<EXRImage> images(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        prepare(*headers[i], images[static_cast<size_t>(i)]);
    }
    std::optional<std::string> result;
    if (count < 1) {
        result = "Layer Not Found";
    } else if (LoadEXRMultipartImageFromMemory(images.data(), const_cast<const EXRHeader**>(headers),
                                               static_cast<unsigned>(count), file.bytes.data(), file.size,
                                               &err) != TINYEXR_SUCCESS) {
        result = takeError(err);
    } else {
        result = convert(*headers[0], images[0], rgba, width, height);
    }
    for (EXRImage& image : images) {
        FreeEXRImage(&image);
    }
    freeHeaders();
    return result;
}

} // namespace

std::optional<std::string> loadAnyEXR(std::vector<float>& rgba, int& width, int& height,
                                      const std::string& path) {
    const std::optional<FileBytes> file = readPadded(path);
    EXRVersion version;
    if (!file || ParseEXRVersionFromMemory(&version, file->bytes.data(), file->size) != TINYEXR_SUCCESS ||
        version.non_image) {
        spdlog::error("Invalid EXR file: {}", path);
        return std::string();
    }
    if (version.multipart) {
        return loadMultiPart(version, *file, rgba, width, height);
    }
    return loadSinglePart(version, *file, rgba, width, height);
}

} // namespace orrery
