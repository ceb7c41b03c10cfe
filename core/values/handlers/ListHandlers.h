#pragma once

#include "core/values/VarDouble.h"
#include "core/values/VarInt.h"
#include "core/values/VarShort.h"
#include "core/values/VarString.h"
#include "core/values/VarTuple.h"
#include "core/values/VectorHandler.h"
#include "core/values/handlers/AnimationHandlers.h"
#include "core/values/handlers/DynamicsHandlers.h"
#include "core/values/handlers/IdentifierHandlers.h"
#include "core/values/handlers/MeshHandlers.h"
#include "core/values/handlers/PathHandlers.h"
#include "core/values/handlers/StyleHandlers.h"
#include "core/values/handlers/TransformHandlers.h"
#include "core/values/handlers/VarColour.h"

#include <string>
#include <vector>

template <> const VarHandler* handlerForType<std::vector<int>>();
template <> const VarHandler* handlerForType<std::vector<num2<int>>>();
template <> const VarHandler* handlerForType<std::vector<short>>();
template <> const VarHandler* handlerForType<std::vector<double>>();
template <> const VarHandler* handlerForType<std::vector<std::string>>();
template <> const VarHandler* handlerForType<std::vector<num2<double>>>();
template <> const VarHandler* handlerForType<std::vector<num3<double>>>();
template <> const VarHandler* handlerForType<std::vector<num4<double>>>();
template <> const VarHandler* handlerForType<std::vector<Shader>>();
template <> const VarHandler* handlerForType<std::vector<Filter>>();
template <> const VarHandler* handlerForType<std::vector<AssetImportInfo>>();
template <> const VarHandler* handlerForType<std::vector<Color>>();
template <> const VarHandler* handlerForType<std::vector<PolyMesh>>();
template <> const VarHandler* handlerForType<std::vector<LegacyEditablePath>>();
template <> const VarHandler* handlerForType<std::vector<orrery::editable::EditablePath>>();
template <> const VarHandler* handlerForType<std::vector<orrery::editable::PathFrame>>();
template <> const VarHandler* handlerForType<std::vector<LegacyPathFrame>>();
template <> const VarHandler* handlerForType<std::vector<orrery::DynamicBody>>();
template <> const VarHandler* handlerForType<std::vector<orrery::SolverWriteData>>();
template <> const VarHandler* handlerForType<std::vector<orrery::ThreeDTransform>>();
template <> const VarHandler* handlerForType<std::vector<LegacyAnimationLayerData>>();
template <> const VarHandler* handlerForType<std::vector<NodeId>>();
template <> const VarHandler* handlerForType<std::vector<AnyVar>>();
template <> const VarHandler* handlerForType<std::vector<AssetId>>();
