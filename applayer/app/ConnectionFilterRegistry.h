#pragma once

#include "applayer/app/IConnectionFilterRegistry.h"

#include <vector>

// The filters in the order of their addition; asking stops at the first refusal, and no filter at all
// accepts everything.
class ConnectionFilterRegistry : public IConnectionFilterRegistry {
public:
    void addFilter(Filter filter) override;
    bool allows(const AttributePath& source, const AttributePath& target) override;

private:
    std::vector<Filter> filters_;
};
