#include "core/scene/Tag.h"

#include <algorithm>

namespace orrery {

Tag::Tag(const std::string& name, Tag* parent) : name_(name), parent_(parent) {
    if (parent_)
        parent_->addChild(this);
}

void Tag::addChild(Tag* child) {
    children_.push_back(child);
}

void Tag::takeChild(Tag* child) {
    if (const auto found = std::find(children_.begin(), children_.end(), child); found != children_.end())
        children_.erase(found);
}

std::string Tag::fullPath() const {
    std::string path = name_;
    for (const Tag* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        path = ancestor->name_ + "/" + path;
    return path;
}

void Tag::rename(const std::string& name) {
    name_ = name;
}

void Tag::setClour(const Color& colour) {
    colour_ = colour;
}

} // namespace orrery
