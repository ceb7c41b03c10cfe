#pragma once

#include <functional>

struct AttributePath;

// Vetoes on attribute connections that the graph itself would accept: a connection passes only when
// every filter accepts it. A filter gets the source (whose value would flow out) first and the target
// second, and returns true when it has no objection.
class IConnectionFilterRegistry {
public:
    using Filter = std::function<bool(const AttributePath& source, const AttributePath& target)>;

    virtual ~IConnectionFilterRegistry() = default;
    virtual void addFilter(Filter filter) = 0;
    virtual bool allows(const AttributePath& source, const AttributePath& target) = 0;
};
