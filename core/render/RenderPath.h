#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CompNode;
class NodeBase;
class Scene;

namespace orrery {

// The output folder and the file name (without extension) of one render output.
struct RenderPath {
    std::string filePath;
    std::string fileName;
};

// The frame the node form of parseRenderPath hands on for an image sequence.
enum class RenderPathMode : int32_t {
    CurrentFrame = 0,
    NoFrame = 1,
    FrameZero = 2,
};

// The node form: the templates of a render-queue item resolved for one target composition. Empty
// when the scene, target or item is missing or no render node is connected to "generator".
RenderPath parseRenderPath(Scene* scene, NodeBase* target, NodeBase* item, RenderPathMode const& mode);

// The string form, which the renderer calls per output: the folders of the file name move under
// the folder, tokens are appended where unique names or a frame number need them, then every token
// is replaced. Without a frame, "<Frame>" stays for a later resolution.
RenderPath parseRenderPath(Scene* scene, NodeBase* target, std::string filePath, std::string fileName,
                           std::string const& format, int padding, bool dynamicRender, int targetCount,
                           bool ensureUniqueNames, std::optional<int> frame);

// The item's target compositions in the order of its "targets" list.
std::vector<CompNode*> getCompNodesFromQueueItem(NodeBase* item);

// The first and last frame the item renders of the composition, by its "frameRangeMode".
num2<int> getQueueItemFrameRange(NodeBase* item, CompNode* composition);

// The format name of a render node type ("renderPNG" gives "png"); empty for other types and null.
std::string getFormatForRenderNode(NodeBase* node);
// Whether the format writes one file rather than an image sequence.
bool isOneFileFormat(std::string const& format);

// Moves the folders of a file name ("shots/a/name") under the folder; a backslash is no separator.
void moveFoldersFromFileName(std::string& filePath, std::string& fileName);

// Removes < > " \ | ? * and turns ":" into "-".
std::string filterFileName(std::string const& name);

} // namespace orrery
