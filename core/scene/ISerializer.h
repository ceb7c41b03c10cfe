#pragma once

namespace s11n {
struct File;
}

namespace orrery {

// An application service that keeps its own state in the scene file (the viewport's guides, for one).
// The scene calls it at the end of loading and of saving a whole scene; it does not own it.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual void load(const s11n::File& file) = 0;
    virtual void save(s11n::File& file) = 0;
};

} // namespace orrery
