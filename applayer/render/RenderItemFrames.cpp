#include "applayer/render/RenderItemFrames.h"

#include "core/graph/Attribute.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/render/RenderPath.h"
#include "core/values/NodeId.h"
#include "core/values/Var.h"

#include <stdexcept>
#include <vector>

namespace orrery {

namespace {

// A target entry counts unless its enable flag (the entry's second field) is cleared.
bool targetEnabled(Attribute* entry) {
    if (entry->getChildren().size() < 2) {
        return true;
    }
    return entry->getChild(size_t{1})->getValue().as<bool>();
}

int parseField(const std::string& field) {
    size_t used = 0;
    const int value = std::stoi(field, &used);
    if (used != field.size()) {
        throw std::invalid_argument("timecode field is not an integer: " + field);
    }
    return value;
}

} // namespace

num2<int> getRenderItemFrameRange(NodeBase* item, CompNode* composition) {
    return getQueueItemFrameRange(item, composition);
}

int getRenderItemFrameCount(NodeBase* item) {
    if (!item || !item->getAttr("selected").as<bool>()) {
        return 0;
    }
    Attribute* targets = item->getActiveAttribute("targets");
    if (!targets) {
        return 0;
    }
    const bool dynamic = item->getAttr("dynamicRender").as<bool>();
    const int series = dynamic ? item->getAttr("dynamicRenderCount").as<int>() : 1;
    int count = 0;
    for (Attribute* entry : targets->getChildren()) {
        if (entry->getChildren().empty() || !targetEnabled(entry)) {
            continue;
        }
        auto* comp = dynamic_cast<CompNode*>(entry->getChild(size_t{0})->getValue().as<NodeId>().node);
        if (!comp) {
            continue;
        }
        const num2<int> range = getRenderItemFrameRange(item, comp);
        // Both ends render: frames 0 to 9 are ten frames.
        const int frames = range.y - range.x + 1;
        count += (frames < 1 ? 1 : frames) * series;
    }
    return count;
}

double timecodeToFrames(const std::string& timecode, double frameRate) {
    std::vector<int> fields;
    size_t start = 0;
    while (true) {
        const size_t colon = timecode.find(':', start);
        fields.push_back(parseField(timecode.substr(start, colon - start)));
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    if (fields.size() > 4) {
        throw std::invalid_argument("timecode has more than four fields: " + timecode);
    }
    fields.insert(fields.begin(), 4 - fields.size(), 0);
    return fields[3] + (fields[0] * 3600.0 + fields[1] * 60.0 + fields[2]) * frameRate;
}

} // namespace orrery
