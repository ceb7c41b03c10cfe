#include "core/graph/ControlCenter.h"

#include <algorithm>
#include <string>
#include <unordered_set>

struct ControlCenter::Record {
    std::vector<AttributePath> entries;
    // The text form of every entry.
    std::unordered_set<std::string> texts;
};

ControlCenter::ControlCenter() : d(std::make_unique<Record>()) {}

ControlCenter::~ControlCenter() = default;

void ControlCenter::addAttribute(const AttributePath& path) {
    if (!d->texts.insert(path.toString()).second)
        return;
    d->entries.push_back(path);
}

bool ControlCenter::hasAttribute(const AttributePath& path) const {
    return d->texts.contains(path.toString());
}

void ControlCenter::removeAttribute(const AttributePath& path) {
    const std::string text = path.toString();
    if (d->texts.erase(text) == 0)
        return;
    // The entry goes by its text form, like the set's, so that a path spelt with the dot on the other
    // side of the split removes the entry it stands for and no entry stays without its text.
    const auto found = std::find_if(d->entries.begin(), d->entries.end(),
                                    [&text](const AttributePath& entry) { return entry.toString() == text; });
    if (found != d->entries.end())
        d->entries.erase(found);
}

void ControlCenter::clear() {
    d->entries.clear();
    d->texts.clear();
}

std::uint64_t ControlCenter::size() const {
    return d->entries.size();
}

const AttributePath& ControlCenter::getAttribute(std::uint64_t index) const {
    return d->entries[index];
}

std::vector<AttributePath> ControlCenter::getAttributePaths() const {
    return d->entries;
}
