#pragma once

#include <string>

// One attribute of a node. Until the node graph is in place it carries only what
// value-type checks read: its value-type name and the attribute feeding its input.
class Attribute {
public:
    explicit Attribute(std::string type);

    // The value-type name, such as "double2" or "nodeId".
    std::string getType() const;
    // Null when nothing is connected to the input.
    Attribute* inputAttr() const;
    void setInput(Attribute* source);

private:
    std::string m_type;
    Attribute* m_input = nullptr;
};
