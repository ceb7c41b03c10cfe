#include "core/scene/s11n/PathValues.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/scene/s11n/Attribute.h"
#include "core/values/Var.h"

#include <algorithm>

namespace s11n {
namespace {

template <typename Record, typename Visit>
void walk(const ::Attribute& attribute, Record& record, Visit& visit) {
    if (attribute.getPartialId() == "filePath" && record.value.type() == typeid(std::string))
        visit(record);
    const AttributeDefinition* definition = attribute.definition();
    if (!definition)
        return;
    const std::vector<::Attribute*>& children = attribute.getChildren();
    if (definition->isList() || definition->isDynamic()) {
        const size_t count = std::min(children.size(), record.list.size());
        for (size_t i = 0; i < count; ++i)
            walk(*children[i], record.list[i], visit);
    } else if (definition->isCompound()) {
        for (const ::Attribute* child : children) {
            if (const auto found = record.compound.find(child->getPartialId());
                found != record.compound.end())
                walk(*child, found->second, visit);
        }
    }
}

} // namespace

void convertPathValues(const ::Attribute& attribute, s11n::Attribute& record,
                       const std::function<std::string(const std::string&)>& convert) {
    auto replace = [&convert](s11n::Attribute& path) {
        path.value = Var(convert(path.value.as<std::string>()));
    };
    walk(attribute, record, replace);
}

bool hasPathValues(const ::Attribute& attribute, const s11n::Attribute& record) {
    bool found = false;
    auto note = [&found](const s11n::Attribute&) { found = true; };
    walk(attribute, record, note);
    return found;
}

} // namespace s11n
