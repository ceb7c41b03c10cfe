#pragma once

#include "core/graph/AttributePath.h"

#include <cstdint>
#include <memory>
#include <vector>

// The attributes a user has pinned to one composition, in the order they were pinned and without
// duplicates (two paths with the same text form are one entry). Owned by its composition; it reports
// nothing itself: whoever changes it raises the notifications. Used on the GUI thread only.
class ControlCenter {
public:
    ControlCenter();
    ~ControlCenter();
    ControlCenter(const ControlCenter&) = delete;
    ControlCenter& operator=(const ControlCenter&) = delete;

    // Appends the path unless it is pinned already.
    void addAttribute(const AttributePath& path);
    bool hasAttribute(const AttributePath& path) const;
    // Later entries move up one place; a path that is not pinned changes nothing.
    void removeAttribute(const AttributePath& path);
    void clear();
    std::uint64_t size() const;
    // The index must be below size().
    const AttributePath& getAttribute(std::uint64_t index) const;
    std::vector<AttributePath> getAttributePaths() const;

private:
    struct Record;
    std::unique_ptr<Record> d;
};
