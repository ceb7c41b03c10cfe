#pragma once

// The private record of an attribute; only the attribute's own sources include it.

#include "core/graph/Attribute.h"
#include "core/graph/PersistentData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class Attribute::Impl {
public:
    explicit Impl(Attribute* owner) : owner(owner) {}

    // Adds the children the definition or the value asks for; never removes any.
    void createChildren();
    // Writes the default of the owner's child i into out.
    void getDefaultVar(Var& out, size_t i) const;
    const AttributeData& defaultData() const;
    void applyData(const AttributeData& data, bool rebuild, bool isReset);
    bool equalsData(const AttributeData& data) const;
    // Runs the operation on the owner's stored value tree and restores the owner's value afterwards.
    void restorable(const std::function<void()>& operation);
    void updateContextRequests(AttributeSet& visited);
    static void applyLimits(Var& value, const AttributeDefinition* definition);
    static void applyExpression(double& number, const std::string& expression, std::string& error);
    static void applyExpression(int& number, const std::string& expression, std::string& error);
    void renumberChildren(size_t first);

    struct CycleAnswer {
        bool closesCycle = false;
        std::uint64_t generation = 0;
    };

    Attribute* owner;
    bool isIdAttribute = false;
    bool hasLimits = false;
    std::int32_t busy = 0;
    std::uint64_t visitStamp = 0;
    std::string expression;
    bool expressionEnabled = true;
    std::unordered_map<Attribute*, CycleAnswer> cycleCache;
    bool locked = false;
    double aspectRatio = 0.0;
    bool ignoreCompConnect = false;
    PersistentData persistentData;
    const AttributeDefinition* definition = nullptr;
    AttributeDefinition* dynamicDefinition = nullptr;
    std::string instanceName;
    bool needsContextUpdate = false;
    AttributeSet aliasers;
    Attribute* aliasTarget = nullptr;
    bool queuedAsChanged = false;
};

// The family of an attribute in the order the walks use it: ancestors nearest first, then descendants
// in depth-first pre-order.
void forEachAncestor(Attribute* attribute, const std::function<void(Attribute*)>& callback);
void forEachDescendant(Attribute* attribute, const std::function<void(Attribute*)>& callback);
