#include "core/graph/Attribute.h"

#include <utility>

Attribute::Attribute(std::string type) : m_type(std::move(type)) {}

std::string Attribute::getType() const {
    return m_type;
}

Attribute* Attribute::inputAttr() const {
    return m_input;
}

void Attribute::setInput(Attribute* source) {
    m_input = source;
}
