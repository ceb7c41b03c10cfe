#pragma once

#include "graph/NodeId.h"
#include "scene/AssetId.h"
#include "scene/AssetImportInfo.h"
#include "values/AnyVar.h"
#include "values/VarTypedHandler.h"

// "nodeId"
struct VarNodeId : VarTypedHandler<NodeId> {
    std::string typeName() const override;
};

// "any"
struct VarAnyHandler : VarTypedHandler<AnyVar> {
    std::string typeName() const override;
};

// "assetId"
struct VarAssetId : VarTypedHandler<AssetId> {
    std::string typeName() const override;
};

// "assetImportInfo"
struct VarAssetImportInfo : VarTypedHandler<AssetImportInfo> {
    std::string typeName() const override;
};

template <> const VarHandler* handlerForType<NodeId>();
template <> const VarHandler* handlerForType<AnyVar>();
template <> const VarHandler* handlerForType<AssetId>();
template <> const VarHandler* handlerForType<AssetImportInfo>();
