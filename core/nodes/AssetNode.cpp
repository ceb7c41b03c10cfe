#include "core/nodes/AssetNode.h"

#include "core/values/AssetId.h"

void AssetNode::setup() {
    setNodeOutput("out", &AssetNode::calcOut);
}

void AssetNode::didUnmount() {
    ElementNode::didUnmount();
    asset_ = nullptr;
}

void AssetNode::updateAsset(AssetBase* asset) {
    asset_ = asset;
    markOutdated("out", false);
}

void AssetNode::calcOut(Var& out, InputManager&) {
    out.set_value(AssetId{this, {}});
}
