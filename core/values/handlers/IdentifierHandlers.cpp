#include "core/values/handlers/IdentifierHandlers.h"

#include "core/values/RegisterVarType.h"
#include "core/values/VarTyped.h"

std::string VarNodeId::typeName() const {
    return "nodeId";
}

std::string VarAnyHandler::typeName() const {
    return "any";
}

std::string VarAssetId::typeName() const {
    return "assetId";
}

// Releases the item's storage too.
void VarAssetId::reset(Var& value) const {
    if (auto* id = static_cast<AssetId*>(value.data())) {
        id->node = nullptr;
        std::string().swap(id->item);
    }
}

std::string VarAssetImportInfo::typeName() const {
    return "assetImportInfo";
}

ORRERY_VAR_TYPE(VarNodeId, NodeId);
ORRERY_VAR_TYPE(VarAnyHandler, AnyVar);
ORRERY_VAR_TYPE(VarAssetId, AssetId);
ORRERY_VAR_TYPE(VarAssetImportInfo, AssetImportInfo);

static const RegisterVarType<NodeId> registerNodeId;
static const RegisterVarType<AnyVar> registerAny;
static const RegisterVarType<AssetId> registerAssetId;
static const RegisterVarType<AssetImportInfo> registerAssetImportInfo;
