#pragma once

#include "core/values/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace orrery {

// A named, optionally coloured tag in the scene's tag tree. The scene owns tags and records which nodes
// carry them; a tag only knows its parent and children, neither of which it owns.
class Tag {
public:
    // Becomes the parent's last child.
    Tag(const std::string& name, Tag* parent);

    // Appends without checking for duplicates; the child's parent is not changed.
    void addChild(Tag* child);
    // Removes the first occurrence, if any; the child's parent is not changed.
    void takeChild(Tag* child);

    // The names from the root tag down to this one, joined by "/".
    std::string fullPath() const;
    const std::string& name() const { return name_; }
    void rename(const std::string& name);
    void setClour(const Color& colour);
    std::optional<Color> color() const { return colour_; }
    const std::vector<Tag*>& children() const { return children_; }
    Tag* parent() const { return parent_; }

    // Only root tags with this set reach the scene file.
    bool persistent = true;

private:
    std::string name_;
    std::optional<Color> colour_;
    std::vector<Tag*> children_;
    Tag* parent_;
};

} // namespace orrery
