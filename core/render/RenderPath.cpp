#include "core/render/RenderPath.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/render/RenderTokens.h"
#include "core/scene/Scene.h"
#include "core/util/StringSplit.h"
#include "core/values/NodeId.h"
#include "core/values/Var.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <utility>

namespace orrery {

namespace {

// The node form's filter; while the frame is still to come, "<Frame>" keeps its brackets so that the
// renderer's per-frame resolution fills it in instead of appending a second number.
std::string filterKeepingFrame(std::string const& name) {
    static const std::string frame = "<Frame>";
    std::string filtered;
    size_t start = 0;
    for (size_t found = name.find(frame); found != std::string::npos; found = name.find(frame, start)) {
        filtered += filterFileName(name.substr(start, found - start)) + frame;
        start = found + frame.size();
    }
    return filtered + filterFileName(name.substr(start));
}

} // namespace

RenderPath parseRenderPath(Scene* scene, NodeBase* target, NodeBase* item, RenderPathMode const& mode) {
    if (!scene || !target || !item) {
        return {};
    }
    Attribute* generator = item->getActiveAttribute("generator");
    NodeBase* renderNode = generator ? generator->inputNode() : nullptr;
    if (!renderNode) {
        return {};
    }
    const auto fileName = item->getAttr("fileName").as<std::string>();
    const auto filePath = item->getAttr("filePath").as<std::string>();
    const int padding = item->getAttr("padding").as<int>();
    const bool dynamicRender = item->getAttr("dynamicRender").as<bool>();
    const bool ensureUniqueNames = item->getAttr("ensureUniqueNames").as<bool>();
    const std::string format = getFormatForRenderNode(renderNode);

    std::optional<int> frame;
    const bool oneFile = isOneFileFormat(format) || mode == RenderPathMode::NoFrame;
    if (!oneFile) {
        if (mode == RenderPathMode::FrameZero) {
            frame = 0;
        } else if (CompNode* active = scene->getComp()) {
            frame = active->getTime();
        }
    }
    auto* comp = dynamic_cast<CompNode*>(target);
    const int firstFrame = comp ? getQueueItemFrameRange(item, comp).x : 0;
    Attribute* targets = item->getActiveAttribute("targets");
    const int targetCount = targets ? static_cast<int>(targets->getChildren().size()) : 0;

    RenderPath path = parseRenderPath(scene, target, filePath, fileName, format, padding, dynamicRender,
                                      targetCount, ensureUniqueNames, frame);
    const bool frameToCome = mode == RenderPathMode::NoFrame && !isOneFileFormat(format);
    const std::string filtered =
        frameToCome ? filterKeepingFrame(path.fileName) : filterFileName(path.fileName);
    if (filtered != path.fileName && mode == RenderPathMode::CurrentFrame &&
        (oneFile || frame == firstFrame)) {
        spdlog::warn("Illegal characters <>:\"\\|?* were filtered out of the file name.");
    }
    path.fileName = filtered;
    return path;
}

RenderPath parseRenderPath(Scene* scene, NodeBase* target, std::string filePath, std::string fileName,
                           std::string const& format, int padding, bool dynamicRender, int targetCount,
                           bool ensureUniqueNames, std::optional<int> frame) {
    moveFoldersFromFileName(filePath, fileName);
    if (dynamicRender && ensureUniqueNames && !checkForToken("<Dynamic>", filePath) &&
        !checkForToken("<Dynamic>", fileName)) {
        filePath += "/<Dynamic>";
        fileName += ".<Dynamic>";
    }
    if (targetCount >= 2 && !checkForToken("<Target>", fileName) &&
        !checkForToken("<Composition>", fileName) && !checkForToken("<Target>", filePath) &&
        !checkForToken("<Composition>", filePath)) {
        filePath += "/<Target>";
    }
    if (frame && !checkForToken("<Frame>", filePath) && !checkForToken("<Frame>", fileName)) {
        fileName += ".<Frame>";
    }
    const TokenContext context{scene, target, format, padding, frame};
    RenderPath path{substituteTokens(filePath, context), substituteTokens(fileName, context)};
    if (!path.fileName.empty() && path.fileName.front() == '.') {
        path.fileName.erase(0, 1);
    }
    return path;
}

std::vector<CompNode*> getCompNodesFromQueueItem(NodeBase* item) {
    std::vector<CompNode*> comps;
    Attribute* targets = item ? item->getActiveAttribute("targets") : nullptr;
    if (!targets) {
        return comps;
    }
    for (Attribute* child : targets->getChildren()) {
        if (!child->definition() || !child->definition()->isCompound() || child->getChildren().empty()) {
            continue;
        }
        if (auto* comp = dynamic_cast<CompNode*>(child->getChild(size_t{0})->getValue().as<NodeId>().node)) {
            comps.push_back(comp);
        }
    }
    return comps;
}

num2<int> getQueueItemFrameRange(NodeBase* item, CompNode* composition) {
    if (!item) {
        return {0, 0};
    }
    const int mode = item->getAttr("frameRangeMode").as<int>();
    if (composition && mode == 0) {
        return {composition->getStartFrame(), composition->getEndFrame()};
    }
    if (composition && mode == 1) {
        return {composition->getPlaybackStartFrame(), composition->getPlaybackEndFrame()};
    }
    if (composition && mode == 3) {
        return {composition->getTime(), composition->getTime()};
    }
    return item->getAttr("frameRange").as<num2<int>>();
}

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
    filePath.append(1, '/').append(joinWithSeparator(pieces, "/"));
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
