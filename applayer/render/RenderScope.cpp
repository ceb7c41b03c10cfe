#include "applayer/render/RenderScope.h"

#include "api/Api.h"
#include "api/CallbackManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/values/Var.h"

#include <QCoreApplication>

namespace orrery {

namespace {

bool rendering = false;

void collectOverriddenQuality(const std::vector<NodeBase*>& nodes,
                              std::vector<std::pair<NodeBase*, bool>>& out) {
    for (NodeBase* node : nodes) {
        if (node->getActiveAttribute("overrideQuality") && node->getAttr("overrideQuality").as<bool>()) {
            out.emplace_back(node, true);
        }
        if (HierarchyNode* hierarchy = node->hierarchy()) {
            collectOverriddenQuality(hierarchy->getChildNodes(), out);
        }
    }
}

} // namespace

RenderScope::RenderScope(Api* api, CompNode* composition)
    : api_(api), activity_(api->activity()), previousComp_(api->scene()->getComp()),
      composition_(composition), time_(composition->getTime()),
      signalsBlocked_(api->callbackManager()->signalsBlocked()) {
    rendering = true;
    api_->setActivity(Api::Rendering);
    // Without viewports nothing else lowers quality: the image shaders render at full quality.
    collectOverriddenQuality(api_->scene()->graph()->topLevelNodes(), overriddenQuality_);
    for (const auto& [node, value] : overriddenQuality_) {
        node->setAttr("overrideQuality", Var(false));
    }
    if (previousComp_ != composition_) {
        api_->scene()->setActiveComp(composition_);
    }
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents();
    }
    api_->callbackManager()->blockSignals(true);
}

RenderScope::~RenderScope() {
    composition_->setTime(time_);
    for (const auto& [node, value] : overriddenQuality_) {
        node->setAttr("overrideQuality", Var(value));
    }
    if (previousComp_ != composition_) {
        api_->scene()->setActiveComp(previousComp_);
    }
    api_->callbackManager()->blockSignals(signalsBlocked_);
    api_->setActivity(activity_);
    rendering = false;
}

bool RenderScope::active() {
    return rendering;
}

} // namespace orrery
