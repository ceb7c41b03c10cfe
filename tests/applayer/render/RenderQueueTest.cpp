#include "tests/applayer/render/RenderQueueTest.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributePath.h"
#include "core/graph/DependencyGraph.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/NodeId.h"
#include "core/values/Var.h"

namespace orrery::test {

void RenderQueueTest::SetUp() {
    start();
    comp = app->getComp();
    comp->setResolution({4, 2});
    comp->setAttr("startFrame", Var(0));
    comp->setAttr("endFrame", Var(9));
    comp->setAttr("playbackStart", Var(2));
    comp->setAttr("playbackEnd", Var(4));
}

NodeBase* RenderQueueTest::item(const std::string& name, int first, int last) {
    Scene* scene = app->scene();
    NodeBase* queued = scene->createNode("renderQueueItem", "");
    scene->parentNode(queued->getId(), scene->getRenderQueueNode(), true, false);
    NodeBase* png = scene->createNode("renderPNG", "");
    scene->graph()->connectAttributes(AttributePath(png->getId(), "out"),
                                      AttributePath(queued->getId(), "generator"));
    queued->setAttr("filePath", Var(out.path().string()));
    queued->setAttr("fileName", Var(name));
    queued->setAttr("padding", Var(4));
    queued->setAttr("frameRangeMode", Var(2));
    queued->setAttr("frameRange", Var(num2<int>{first, last}));
    Attribute* targets = queued->getNodeAttribute("targets");
    targets->insertListIndex(-1);
    targets->getChild(size_t{0})->getChild(size_t{0})->setValue(Var(NodeId{comp}));
    return queued;
}

} // namespace orrery::test
