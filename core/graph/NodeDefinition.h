#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AttributeDefinition;
class NodeBase;

// The static description of one node type: its attribute definitions in a fixed order (the position is
// the attribute's integer id, "id" of type "nodeId" always at 0), its default output, flags, system tags,
// the function that creates its node objects and an optional set-up step.
class NodeDefinition {
public:
    using Creator = std::function<std::unique_ptr<NodeBase>()>;
    using Setup = std::function<void(NodeBase*)>;

    explicit NodeDefinition(const std::string& nodeType = std::string());
    ~NodeDefinition();
    NodeDefinition(const NodeDefinition&) = delete;
    NodeDefinition& operator=(const NodeDefinition&) = delete;

    // The definition of the id, or null when the type is refused; an existing id is returned unchanged.
    AttributeDefinition* addAttribute(const std::string& id, const std::string& type);
    // By id or dotted path.
    AttributeDefinition* getAttribute(const std::string& path);
    const AttributeDefinition* getAttribute(const std::string& path) const;
    // The index must be below getAttributeSize().
    AttributeDefinition* getAttribute(size_t index);
    const AttributeDefinition* getAttribute(size_t index) const;
    size_t getAttributeSize() const { return order_.size(); }
    // Top-level ids only; -1 with a debug line when absent.
    int getAttrId(const std::string& id) const;

    const std::string& getNodeType() const { return nodeType_; }
    void setNodeType(const std::string& type) { nodeType_ = type; }
    const std::string& getSuperType() const { return superType_; }
    void setSuperType(const std::string& type) { superType_ = type; }
    const NodeDefinition* getSuper() const { return superDefinition_; }
    void setSuperDefinition(const NodeDefinition* definition) { superDefinition_ = definition; }
    const std::string& getDefaultOutput() const { return defaultOutput_; }
    void setDefaultOutput(const std::string& path) { defaultOutput_ = path; }
    const AttributeDefinition* getDefaultOutputAttr() const;

    void setHidden(bool value) { hidden_ = value; }
    bool getHidden() const { return hidden_; }
    void setAbstract(bool value) { abstract_ = value; }
    bool isAbstract() const { return abstract_; }
    void setSubnode(bool value) { subnode_ = value; }
    bool isSubnode() const { return subnode_; }
    // In a silent node the other attributes do not notify the "id" attribute.
    void setSilent(bool value) { silent_ = value; }
    bool isSilent() const { return silent_; }
    void addSystemTag(const std::string& tag) { systemTags_.push_back(tag); }
    const std::vector<std::string>& systemTags() const { return systemTags_; }

    void setCreator(const Creator& creator) { creator_ = creator; }
    // This definition's creator, else the nearest one up the super definitions.
    Creator getCreator() const;
    void setSetup(const Setup& setup) { setup_ = setup; }
    // Only this definition's own set-up step.
    Setup getSetup() const { return setup_; }

    bool isOfType(const std::string& type) const;
    // Both return a new definition that the caller owns.
    NodeDefinition* clone() const;
    NodeDefinition* createInherited(const std::string& type) const;
    // A node of this type, initialised from this definition.
    std::unique_ptr<NodeBase> create() const;

private:
    void append(std::unique_ptr<AttributeDefinition> attribute);

    std::string nodeType_;
    std::string superType_;
    const NodeDefinition* superDefinition_ = nullptr;
    bool hidden_ = false;
    bool abstract_ = false;
    bool subnode_ = false;
    bool silent_ = false;
    std::string defaultOutput_;
    std::vector<std::string> systemTags_;
    std::map<std::string, std::unique_ptr<AttributeDefinition>> attributes_;
    std::map<std::string, int> attributeIds_;
    std::vector<AttributeDefinition*> order_;
    Creator creator_;
    Setup setup_;
};
