#pragma once

#include "core/values/AnyVar.h"
#include "core/values/AssetId.h"
#include "core/values/AssetImportInfo.h"
#include "core/values/NodeId.h"
#include "core/values/VarTypedHandler.h"

// The identifier kinds refer to objects of the running scene, so files never carry them: they are written
// as null and reading leaves them as they are.

// "nodeId": any two ids are equal.
struct VarNodeId : VarTypedHandler<NodeId> {
    std::string typeName() const override;
};

// "any"
struct VarAnyHandler : VarTypedHandler<AnyVar> {
    std::string typeName() const override;
};

// "assetId": equal when the node is the same and the item text is equal.
struct VarAssetId : VarTypedHandler<AssetId> {
    std::string typeName() const override;
    void reset(Var& value) const override;
};

// "assetImportInfo"
struct VarAssetImportInfo : VarTypedHandler<AssetImportInfo> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<NodeId>();
template <> const VarHandler* handlerForType<AnyVar>();
template <> const VarHandler* handlerForType<AssetId>();
template <> const VarHandler* handlerForType<AssetImportInfo>();
