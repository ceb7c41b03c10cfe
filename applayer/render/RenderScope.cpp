#include "applayer/render/RenderScope.h"

#include "api/Api.h"
#include "api/CallbackManager.h"
#include "applayer/app/SceneScriptTrust.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/Var.h"

#include <QCoreApplication>
#include <spdlog/spdlog.h>

namespace orrery {

namespace {

bool rendering = false;
bool settingUp = false;

void collectOverriddenQuality(const std::vector<NodeBase*>& nodes,
                              std::vector<std::pair<std::string, bool>>& out) {
    for (NodeBase* node : nodes) {
        if (node->getActiveAttribute("overrideQuality") && node->getAttr("overrideQuality").as<bool>()) {
            out.emplace_back(node->getId(), true);
        }
        if (HierarchyNode* hierarchy = node->hierarchy()) {
            collectOverriddenQuality(hierarchy->getChildNodes(), out);
        }
    }
}

std::string idOf(NodeBase* node) {
    return node ? node->getId() : std::string();
}

} // namespace

RenderScope::RenderScope(Api* api, CompNode* composition)
    : api_(api), activity_(api->activity()), previousComp_(idOf(api->scene()->getComp())),
      composition_(composition->getId()), time_(composition->getTime()),
      signalsBlocked_(api->callbackManager()->signalsBlocked()) {
    rendering = true;
    api_->setActivity(Api::Rendering);
    // Without viewports nothing else lowers quality: the image shaders render at full quality.
    collectOverriddenQuality(api_->scene()->graph()->topLevelNodes(), overriddenQuality_);
    for (const auto& [id, value] : overriddenQuality_) {
        api_->getNode(id)->setAttr("overrideQuality", Var(false));
    }
    if (previousComp_ != composition_) {
        api_->scene()->setActiveComp(composition);
    }
}

RenderScope::~RenderScope() {
    endFrames();
    for (const auto& [id, value] : overriddenQuality_) {
        if (NodeBase* node = api_->getNode(id)) {
            node->setAttr("overrideQuality", Var(value));
        }
    }
    if (previousComp_ != composition_) {
        // A composition deleted meanwhile leaves none active.
        api_->scene()->setActiveComp(dynamic_cast<CompNode*>(api_->getNode(previousComp_)));
    }
    api_->setActivity(activity_);
    rendering = false;
}

CompNode* RenderScope::composition() const {
    return dynamic_cast<CompNode*>(api_->getNode(composition_));
}

void RenderScope::muteSignals() {
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents();
    }
    api_->callbackManager()->blockSignals(true);
}

void RenderScope::endFrames() {
    if (CompNode* comp = composition()) {
        comp->setTime(time_);
    }
    api_->callbackManager()->blockSignals(signalsBlocked_);
}

bool RenderScope::active() {
    return rendering || settingUp;
}

bool RenderScope::refuseNested() {
    if (!active()) {
        return false;
    }
    spdlog::error("Render refused: a render is already running.");
    SceneScriptRun::noteRefusal();
    return true;
}

RenderSetupScope::RenderSetupScope() {
    settingUp = true;
}

RenderSetupScope::~RenderSetupScope() {
    settingUp = false;
}

} // namespace orrery
