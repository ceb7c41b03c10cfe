#include "core/scene/s11n/Attribute.h"

#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"

#include <nlohmann/json.hpp>

namespace s11n {

namespace {

// What a parent leaves out of its children: nothing said.
bool saysNothing(const nlohmann::json& json) {
    return json.is_null() || ((json.is_object() || json.is_array()) && json.empty());
}

} // namespace

Attribute::Attribute(const AttributeData& data)
    : value(data.value), instanceName(data.instanceName), isAliasActive(data.isAliasActive),
      compConnectIgnored(data.compConnectIgnored), aspectRatio(data.aspectRatio), locked(data.locked),
      expression(data.expression), expressionEnabled(data.expressionEnabled) {
    for (const auto& [id, childExpression] : data.childExprs)
        childExprs[id] = {childExpression.first, childExpression.second};
    for (const AttributeData& item : data.list)
        list.emplace_back(item);
    for (const auto& [id, child] : data.compound)
        compound.emplace(id, Attribute(child));
}

AttributeData Attribute::toData() const {
    AttributeData data;
    data.value = value;
    data.instanceName = instanceName;
    data.isAliasActive = isAliasActive;
    data.compConnectIgnored = compConnectIgnored;
    data.aspectRatio = aspectRatio;
    data.locked = locked;
    data.expression = expression;
    data.expressionEnabled = expressionEnabled;
    for (const auto& [id, childExpression] : childExprs)
        data.childExprs[id] = {childExpression.expression, childExpression.expressionEnabled};
    for (const Attribute& item : list)
        data.list.push_back(item.toData());
    for (const auto& [id, child] : compound)
        data.compound.emplace(id, child.toData());
    return data;
}

nlohmann::json Attribute::encode() const {
    nlohmann::json json = nlohmann::json::object();
    if (value.isValid()) {
        nlohmann::json encoded = value.handler()->serialize(value);
        if (!encoded.is_null())
            json["value"] = std::move(encoded);
        json["varType"] = value.handler()->typeName();
    } else if (!list.empty()) {
        nlohmann::json items = nlohmann::json::array();
        for (const Attribute& item : list)
            items.push_back(item.encode());
        json["list"] = std::move(items);
    } else if (!compound.empty()) {
        nlohmann::json children = nlohmann::json::object();
        for (const auto& [id, child] : compound) {
            nlohmann::json encoded = child.encode();
            if (!saysNothing(encoded))
                children[id] = std::move(encoded);
        }
        if (!children.empty())
            json["compound"] = std::move(children);
    }
    if (isAliasActive)
        json["isAliasActive"] = true;
    if (!instanceName.empty())
        json["instanceName"] = instanceName;
    if (!expression.empty()) {
        json["expression"] = expression;
        json["expressionEnabled"] = expressionEnabled;
    }
    if (aspectRatio != 0.0)
        json["aspectRatio"] = aspectRatio;
    if (locked)
        json["locked"] = true;
    if (compConnectIgnored)
        json["compConnectIgnored"] = true;
    if (!childExprs.empty()) {
        nlohmann::json expressions = nlohmann::json::object();
        for (const auto& [id, childExpression] : childExprs)
            expressions[id] = {{"expression", childExpression.expression},
                               {"expressionEnabled", childExpression.expressionEnabled}};
        json["childExprs"] = std::move(expressions);
    }
    return json;
}

Attribute Attribute::decode(const nlohmann::json& json) {
    Attribute record;
    if (!json.is_object())
        return record;
    const auto varType = json.find("varType");
    if (varType != json.end() && varType->is_string()) {
        if (const VarHandler* handler = gVarRegistry().getHandler(varType->get<std::string>()))
            record.value = handler->makeDefault();
        const auto encoded = json.find("value");
        if (encoded != json.end() && !encoded->is_null() && record.value.isValid())
            record.value.handler()->deserialize(*encoded, record.value);
    } else if (const auto items = json.find("list"); items != json.end() && items->is_array()) {
        for (const nlohmann::json& item : *items)
            record.list.push_back(decode(item));
    } else if (const auto children = json.find("compound"); children != json.end() && children->is_object()) {
        for (const auto& [id, child] : children->items())
            record.compound.emplace(id, decode(child));
    }
    const auto read = [&json](const char* key, auto& field, auto isKind) {
        const auto found = json.find(key);
        if (found != json.end() && isKind(*found))
            field = found->get<std::remove_reference_t<decltype(field)>>();
    };
    read("isAliasActive", record.isAliasActive, [](const nlohmann::json& v) { return v.is_boolean(); });
    read("instanceName", record.instanceName, [](const nlohmann::json& v) { return v.is_string(); });
    read("expression", record.expression, [](const nlohmann::json& v) { return v.is_string(); });
    read("expressionEnabled", record.expressionEnabled,
         [](const nlohmann::json& v) { return v.is_boolean(); });
    read("locked", record.locked, [](const nlohmann::json& v) { return v.is_boolean(); });
    read("compConnectIgnored", record.compConnectIgnored,
         [](const nlohmann::json& v) { return v.is_boolean(); });
    read("aspectRatio", record.aspectRatio, [](const nlohmann::json& v) { return v.is_number(); });
    const auto expressions = json.find("childExprs");
    if (expressions != json.end() && expressions->is_object()) {
        for (const auto& [id, entry] : expressions->items()) {
            if (entry.is_string()) {
                record.childExprs[id].expression = entry.get<std::string>();
            } else if (entry.is_object() && entry.contains("expressionEnabled") &&
                       entry.contains("expression")) {
                ChildExpression& childExpression = record.childExprs[id];
                childExpression.expression = entry.at("expression").get<std::string>();
                childExpression.expressionEnabled = entry.at("expressionEnabled").get<bool>();
            }
        }
    }
    return record;
}

} // namespace s11n
