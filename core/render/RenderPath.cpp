#include "core/render/RenderPath.h"

#include "core/graph/NodeBase.h"
#include "core/util/StringSplit.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orrery {

std::string getFormatForRenderNode(NodeBase* node) {
    static const std::array<std::pair<const char*, const char*>, 11> formats{{
        {"renderPNG", "png"},
        {"renderJPEG", "jpeg"},
        {"renderWebP", "webp"},
        {"renderSVG", "svg"},
        {"renderGIF", "gif"},
        {"renderAPNG", "apng"},
        {"renderProRes", "prores"},
        {"renderWebM", "webm"},
        {"renderMP4", "mp4"},
        {"renderLottie", "lottie"},
        {"renderSpriteSheet", "spriteSheet"},
    }};
    if (!node) {
        return {};
    }
    const std::string type = node->getType();
    for (const auto& [nodeType, format] : formats) {
        if (type == nodeType) {
            return format;
        }
    }
    return {};
}

bool isOneFileFormat(std::string const& format) {
    static const std::array<const char*, 7> oneFile{"apng", "prores", "webm",       "mp4",
                                                    "gif",  "lottie", "spriteSheet"};
    return std::any_of(oneFile.begin(), oneFile.end(), [&](const char* name) { return format == name; });
}

void moveFoldersFromFileName(std::string& filePath, std::string& fileName) {
    std::vector<std::string> pieces = splitOnDelimiter(fileName, "/");
    if (pieces.size() < 2) {
        return;
    }
    fileName = pieces.back();
    pieces.pop_back();
    filePath += "/" + joinWithSeparator(pieces, "/");
}

std::string filterFileName(std::string const& name) {
    std::string filtered;
    filtered.reserve(name.size());
    for (const char c : name) {
        switch (c) {
        case '<':
        case '>':
        case '"':
        case '\\':
        case '|':
        case '?':
        case '*':
            break;
        case ':':
            filtered += '-';
            break;
        default:
            filtered += c;
        }
    }
    return filtered;
}

} // namespace orrery
