#pragma once

#include "core/graph/AttributeAliasState.h"
#include "core/graph/AttributeData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class NodeDefinition;

// The static description of one attribute of a node type, or of one child of another attribute.
// Definitions form trees: a definition owns its children; a top-level one belongs to its NodeDefinition.
// Built once at start-up and read afterwards, except the dynamic definition an attribute keeps for itself.
class AttributeDefinition {
public:
    // Numbers come from the node definitions; the file controls give them meaning.
    enum FileAttributeType : std::int32_t {};

    AttributeDefinition(const std::string& id, const std::string& type);
    ~AttributeDefinition();
    AttributeDefinition& operator=(const AttributeDefinition&) = delete;

    // Tree. addChild takes ownership of an accepted child; a refused child is deleted.
    void addChild(AttributeDefinition* child);
    AttributeDefinition* addListChild(const std::string& type);
    void insertChild(size_t index, AttributeDefinition* child);
    void eraseChild(size_t index);
    AttributeDefinition* getChild(const std::string& id);
    const AttributeDefinition* getChild(const std::string& id) const;
    AttributeDefinition* getChild(size_t index);
    const AttributeDefinition* getChild(size_t index) const;
    AttributeDefinition* getListChild();
    const AttributeDefinition* getListChild() const;
    size_t childCount() const { return children_.list.size(); }
    const AttributeDefinition* firstChildWithValue() const;
    std::string listChildType() const;
    std::string listCompoundFirstType() const;
    void setNodeDefinition(NodeDefinition* definition);
    NodeDefinition* getNodeDefinition() const { return nodeDefinition_; }
    AttributeDefinition* getParent() const { return parent_; }
    std::string getFullId() const;
    AttributeDefinition* clone() const;

    // Type and value.
    const std::string& getId() const { return id_; }
    const std::string& getType() const { return type_; }
    bool hasValue() const { return !isList_ && !isCompound_ && !isDynamic_; }
    bool isList() const { return isList_; }
    bool isCompound() const { return isCompound_; }
    bool isDynamic() const { return isDynamic_; }
    bool isNodeId() const;
    bool isAny() const;
    void setDefaultValue(const std::string& text);

    // Connection rules between a source (this) and a destination definition.
    bool connectableTo(const AttributeDefinition* destination) const;
    static bool convertible(const AttributeDefinition* a, const AttributeDefinition* b);
    bool hasOutputOfType(const std::string& type) const;

    // Limits and interface values.
    void setHardMin(double value) { hardMin_ = value; }
    void setHardMax(double value) { hardMax_ = value; }
    void setSoftMin(double value) { softMin_ = value; }
    void setSoftMax(double value) { softMax_ = value; }
    void setStep(double value) { step_ = value; }
    void setRows(int value) { rows_ = value; }
    const std::optional<double>& hardMin() const { return hardMin_; }
    const std::optional<double>& hardMax() const { return hardMax_; }
    const std::optional<double>& softMin() const { return softMin_; }
    const std::optional<double>& softMax() const { return softMax_; }
    const std::optional<double>& step() const { return step_; }
    const std::optional<int>& rows() const { return rows_; }
    void setPrefix(const std::string& text) { prefix_ = text; }
    const std::string& getPrefix() const { return prefix_; }
    void setCompConnectAttribute(const std::string& text) { compConnectAttribute_ = text; }
    const std::string& getCompConnectAttribute() const { return compConnectAttribute_; }
    void setDefaultSubnodeType(const std::string& text) { defaultSubnodeType_ = text; }
    const std::string& getDefaultSubnodeType() const { return defaultSubnodeType_; }
    void setFileTypeFilter(const std::string& text) { fileTypeFilter_ = text; }
    const std::string& getFileTypeFilter() const { return fileTypeFilter_; }
    void setFileAttributeType(const FileAttributeType& type) { fileAttributeType_ = type; }
    FileAttributeType getFileAttributeType() const { return fileAttributeType_; }
    void addTriggers(const std::set<std::string>& ids);
    const std::set<std::string>& getTriggers() const { return triggers_; }

    // Flags.
    void setAliasState(AttributeAliasState state) { aliasState_ = state; }
    AttributeAliasState getAliasState() const;
    void setConnectable(bool value) { connectable_ = value; }
    bool isConnectable() const { return !meta_ && connectable_ && hasValue(); }
    bool isConnectableFromMeta() const { return connectable_; }
    void setLockable(bool value) { lockable_ = value; }
    bool isLockable() const { return !meta_ && lockable_; }
    void setIsReadOnly(bool value) { readOnly_ = value; }
    bool isReadOnly() const { return readOnly_ || !triggers_.empty(); }
    void setIsAdvanced(bool value) { advanced_ = value; }
    bool isAdvanced() const { return advanced_; }
    void setIsStorable(bool value) { storable_ = value; }
    bool isStorable() const;
    void setKeyable(bool value) { keyable_ = value; }
    bool isKeyable() const;
    void setOnlyKeyable(bool value) { onlyKeyable_ = value; }
    bool isOnlyKeyable() const { return isKeyable() && onlyKeyable_; }
    void setIsMeta(bool value) { meta_ = value; }
    bool isMeta() const { return meta_; }
    void setResettable(bool value) { resettable_ = value; }
    bool isResettable() const { return resettable_; }
    void setIsAttrSubUI(bool value) { subUI_ = value; }
    bool isSubUI() const { return subUI_; }
    void setIsInvisibleSubUI(bool value) { invisibleSubUI_ = value; }
    bool isInvisibleSubUI() const { return invisibleSubUI_; }
    void setInConnectable(bool value) { inConnectable_ = value; }
    bool isInConnectable() const { return inConnectable_; }
    void setAllowCreateAndConnect(bool value) { allowCreateAndConnect_ = value; }
    bool canCreateAndConnect() const { return allowCreateAndConnect_; }
    void setForceUserFacingConnections(bool value) { forceUserFacingConnections_ = value; }
    bool getForceUserFacingConnections() const { return forceUserFacingConnections_; }
    void setKeyableOnDefaultLayerOnly(bool value) { keyableOnDefaultLayerOnly_ = value; }
    bool isKeyableOnDefaultLayerOnly() const { return keyableOnDefaultLayerOnly_; }
    void setCanLockAspectRatio(bool value) { canLockAspectRatio_ = value; }
    bool canLockAspectRatio() const { return canLockAspectRatio_; }
    void setIsHelp(bool value) { isHelp_ = value; }
    bool isHelp() const { return isHelp_; }
    void setHelpType(int value) { helpType_ = value; }
    int getHelpType() const { return helpType_; }
    void setLottieSupport(int value) { lottieSupport_ = value; }
    int lottieSupport() const { return lottieSupport_; }
    bool isListAutoDelete() const { return isList_ && vectorAutoDelete; }
    bool isExpressionAllowed() const { return allowsExpressions; }

    // Written by the definition loader and read directly.
    std::set<std::string> supportedInputNodeTypes;
    std::set<std::string> supportedInputTypes;
    std::set<std::string> supportedOutputTypes;
    // The default: its value for a definition with a value; for list, compound and dynamic definitions
    // the whole record that attributes reset to.
    AttributeData defaultValue;
    bool vectorAutoDelete = false;
    bool scriptHint = true;
    bool scriptLabel = false;
    bool allowsExpressions = true;
    bool singleOrMulti = false;
    std::string placeholder;
    std::vector<std::int32_t> enumValues;

private:
    // The owned children in order with their index by id. Copying a definition copies no children:
    // clone adds copies of them one by one.
    struct Children {
        Children() = default;
        Children(const Children&) {}
        std::vector<std::unique_ptr<AttributeDefinition>> list;
        std::unordered_map<std::string, AttributeDefinition*> index;
    };

    // Every field but the children; only clone copies.
    AttributeDefinition(const AttributeDefinition&) = default;

    void indexChild(AttributeDefinition* child);
    void renumberFrom(size_t index);
    void updateChildrenDefaultValue();
    void updateParentDefaultValue();

    std::string id_;
    std::string type_;
    std::set<std::string> triggers_;
    std::string defaultSubnodeType_;
    std::optional<double> hardMin_;
    std::optional<double> hardMax_;
    std::optional<double> softMin_;
    std::optional<double> softMax_;
    std::optional<double> step_;
    std::optional<int> rows_;
    bool subUI_ = false;
    bool invisibleSubUI_ = false;
    bool connectable_ = true;
    bool lockable_ = true;
    bool readOnly_ = false;
    bool advanced_ = false;
    bool storable_ = true;
    bool keyable_ = true;
    bool onlyKeyable_ = false;
    bool meta_ = false;
    bool resettable_ = true;
    bool inConnectable_ = true;
    bool allowCreateAndConnect_ = true;
    bool forceUserFacingConnections_ = false;
    bool keyableOnDefaultLayerOnly_ = false;
    bool isHelp_ = false;
    int helpType_ = 0;
    bool canLockAspectRatio_ = false;
    std::string prefix_;
    std::string compConnectAttribute_;
    AttributeAliasState aliasState_ = AttributeAliasState::Inactive;
    FileAttributeType fileAttributeType_{};
    std::string fileTypeFilter_;
    Children children_;
    bool isCompound_ = false;
    bool isList_ = false;
    bool isDynamic_ = false;
    NodeDefinition* nodeDefinition_ = nullptr;
    AttributeDefinition* parent_ = nullptr;
    int lottieSupport_ = 0;
};
