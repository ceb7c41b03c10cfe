#pragma once

#include <memory>
#include <string>

// The table of user-interface texts: nice names and infos of node types, attributes, enum values,
// tabs and presets, under keys built from the node type, the attribute id and a number. Every
// lookup but the node name and the plain key walks up the node type's definition chain (through
// the current node registry), so a derived type shows its base types' texts unless it has its
// own; an empty text counts as missing there. Missing texts read as empty.
class TextRegistry {
public:
    TextRegistry();
    ~TextRegistry();
    TextRegistry(const TextRegistry&) = delete;
    TextRegistry& operator=(const TextRegistry&) = delete;

    void setTextForKey(const std::string& key, const std::string& text);
    std::string textForKey(const std::string& key) const;
    // True for a stored key also when its text is empty.
    bool hasKey(const std::string& key) const;

    void setNodeName(const std::string& nodeType, const std::string& text);
    // Only the type's own entry; needs no node registry.
    std::string nodeName(const std::string& nodeType) const;
    void setNodeInfo(const std::string& nodeType, const std::string& text);
    std::string nodeInfo(const std::string& nodeType) const;
    void setAttrName(const std::string& nodeType, const std::string& attrId, const std::string& text);
    std::string attrName(const std::string& nodeType, const std::string& attrId) const;
    void setAttrInfo(const std::string& nodeType, const std::string& attrId, const std::string& text);
    std::string attrInfo(const std::string& nodeType, const std::string& attrId) const;
    void setEnumName(const std::string& nodeType, const std::string& attrId, short index,
                     const std::string& text);
    std::string enumName(const std::string& nodeType, const std::string& attrId, short index) const;
    // Tabs and presets share their keys: the later write wins.
    void setTabName(const std::string& nodeType, const std::string& tabKey, const std::string& text);
    std::string tabName(const std::string& nodeType, const std::string& tabKey);
    void setPresetName(const std::string& nodeType, const std::string& presetKey, const std::string& text);
    std::string presetName(const std::string& nodeType, const std::string& presetKey);
    // Stored under the node type, "." and the index, read with textForKey.
    void setAttrNotification(const std::string& nodeType, const std::string& text, short index);

private:
    struct Map;
    std::unique_ptr<Map> d;
};
