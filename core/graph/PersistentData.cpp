#include "core/graph/PersistentData.h"

#include <algorithm>

PersistentData& PersistentData::childFor(Attribute* attribute) {
    const auto found = std::find_if(attributeChildren.begin(), attributeChildren.end(),
                                    [attribute](const auto& entry) { return entry.first == attribute; });
    if (found != attributeChildren.end())
        return *found->second;
    attributeChildren.emplace_back(attribute, std::make_unique<PersistentData>());
    return *attributeChildren.back().second;
}
