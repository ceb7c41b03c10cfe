#pragma once

#include "core/nodes/ElementNode.h"

class AssetBase;

// The node that stands for one asset of the scene: attributes connect to it as to any node, and its
// output "out" refers to the node itself, through which readers find the asset. The asset manager owns
// the asset; the node only points to it while it is bound and in the graph.
class AssetNode : public ElementNode {
public:
    void setup() override;
    void didUnmount() override;

    // Binds the asset and outdates "out", so that its readers read the new asset.
    void updateAsset(AssetBase* asset);
    AssetBase* asset() const { return asset_; }

private:
    void calcOut(Var& out, InputManager& manager);

    AssetBase* asset_ = nullptr;
};
