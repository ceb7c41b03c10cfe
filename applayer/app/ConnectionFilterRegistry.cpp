#include "applayer/app/ConnectionFilterRegistry.h"

#include <utility>

void ConnectionFilterRegistry::addFilter(Filter filter) {
    filters_.push_back(std::move(filter));
}

bool ConnectionFilterRegistry::allows(const AttributePath& source, const AttributePath& target) {
    for (const Filter& filter : filters_) {
        if (!filter(source, target))
            return false;
    }
    return true;
}
