#include "core/geometry/BasePath.h"

#include <algorithm>

BasePath::Contour::Contour() : record(std::make_unique<Record>()) {}

BasePath::Contour::Contour(const Contour& other)
    : record(other.record ? std::make_unique<Record>(*other.record) : nullptr) {}

BasePath::Contour& BasePath::Contour::operator=(const Contour& other) {
    if (this != &other)
        record = other.record ? std::make_unique<Record>(*other.record) : nullptr;
    return *this;
}

BasePath::Contour::~Contour() = default;

std::vector<BasePath::Entry>& BasePath::Contour::entries() {
    return record->entries;
}

const std::vector<BasePath::Entry>& BasePath::Contour::entries() const {
    return record->entries;
}

bool BasePath::Contour::closed() const {
    return std::any_of(record->entries.begin(), record->entries.end(),
                       [](const Entry& e) { return e.type == 5; });
}

void BasePath::Contour::addEntry(const Entry& e) {
    record->entries.push_back(e);
}
