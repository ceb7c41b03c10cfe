#include "core/values/handlers/DynamicsHandlers.h"

#include "core/values/NumberConversion.h"
#include "core/values/RegisterVarType.h"
#include "core/values/VarTuple.h"
#include "core/values/VarTyped.h"

#include <cstdint>

namespace {

// The items of a stored list: an array's elements, an object's member values in key order, a single
// value as the only item, nothing for null.
template <typename Visit> void forEachItem(const nlohmann::json& list, Visit visit) {
    if (list.is_null())
        return;
    if (list.is_array() || list.is_object()) {
        for (const auto& item : list)
            visit(item);
    } else {
        visit(list);
    }
}

// Numbers only; an integer keeps its low 32 bits, a floating-point number is truncated toward zero.
void appendIndices(const nlohmann::json& json, const char* key, std::vector<int>& indices) {
    const auto member = json.find(key);
    if (member == json.end())
        return;
    forEachItem(*member, [&indices](const nlohmann::json& item) {
        if (item.is_number_float())
            indices.push_back(orrery::truncateToInt(item.get<double>()));
        else if (item.is_number_unsigned())
            indices.push_back(static_cast<int>(static_cast<std::uint32_t>(item.get<std::uint64_t>())));
        else if (item.is_number_integer())
            indices.push_back(static_cast<int>(static_cast<std::uint32_t>(item.get<std::int64_t>())));
    });
}

nlohmann::json indexArray(const std::vector<int>& indices) {
    nlohmann::json array = nlohmann::json::array();
    for (int index : indices)
        array.push_back(static_cast<std::int64_t>(index));
    return array;
}

} // namespace

std::string VarDynamicForce::typeName() const {
    return "dynamicForce";
}

std::string VarKilnConstraint::typeName() const {
    return "kilnConstraint";
}

std::string VarDynamicBody::typeName() const {
    return "dynamicBody";
}

std::string VarSolverCacheRead::typeName() const {
    return "solverCacheRead";
}

std::string VarBodyCache::typeName() const {
    return "bodyCache";
}

std::string VarBodyCacheMap::typeName() const {
    return "bodyCacheMap";
}

std::string VarSolverData::typeName() const {
    return "solverData";
}

nlohmann::json VarSolverData::serialize_(const orrery::SolverWriteData& data) const {
    const VarHandler* pointHandler = handlerForType<num2<double>>();
    nlohmann::json positions = nlohmann::json::array();
    for (const num2<double>& position : data.positions)
        positions.push_back(pointHandler->serialize(Var(position)));
    nlohmann::json rotations = nlohmann::json::array();
    for (double rotation : data.rotations)
        rotations.push_back(rotation);
    return {{"positions", std::move(positions)},
            {"rotations", std::move(rotations)},
            {"indices", indexArray(data.indices)},
            {"killIndices", indexArray(data.killIndices)}};
}

// Appends to the record's lists: a caller that wants exactly the stored record reads into a new one.
void VarSolverData::deserialize_(const nlohmann::json& json, orrery::SolverWriteData& data) const {
    if (!json.is_object())
        return;
    appendIndices(json, "indices", data.indices);
    if (const auto positions = json.find("positions"); positions != json.end()) {
        const VarHandler* pointHandler = handlerForType<num2<double>>();
        forEachItem(*positions, [&data, pointHandler](const nlohmann::json& item) {
            Var point(&data.positions.emplace_back());
            pointHandler->deserialize(item, point);
        });
    }
    if (const auto rotations = json.find("rotations"); rotations != json.end()) {
        forEachItem(*rotations, [&data](const nlohmann::json& item) {
            if (item.is_number())
                data.rotations.push_back(item.get<double>());
        });
    }
    appendIndices(json, "killIndices", data.killIndices);
}

ORRERY_VAR_TYPE(VarDynamicForce, orrery::DynamicForce);
ORRERY_VAR_TYPE(VarKilnConstraint, orrery::KilnConstraint);
ORRERY_VAR_TYPE(VarDynamicBody, orrery::DynamicBody);
ORRERY_VAR_TYPE(VarSolverCacheRead, orrery::SolverReadData);
ORRERY_VAR_TYPE(VarBodyCache, orrery::SolverReadData::BodyCache);
ORRERY_VAR_TYPE(VarBodyCacheMap, orrery::SolverReadData::BodyCacheMap);
ORRERY_VAR_TYPE(VarSolverData, orrery::SolverWriteData);

static const RegisterVarType<orrery::DynamicForce> registerDynamicForce;
static const RegisterVarType<orrery::KilnConstraint> registerKilnConstraint;
static const RegisterVarType<orrery::DynamicBody> registerDynamicBody;
static const RegisterVarType<orrery::SolverReadData> registerSolverCacheRead;
static const RegisterVarType<orrery::SolverReadData::BodyCache> registerBodyCache;
static const RegisterVarType<orrery::SolverReadData::BodyCacheMap> registerBodyCacheMap;
static const RegisterVarType<orrery::SolverWriteData> registerSolverData;
