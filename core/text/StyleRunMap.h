#pragma once

#include "core/text/RichTextStyle.h"

#include <cstdint>
#include <map>
#include <optional>

namespace orrery {

// The style runs of rich text: a run covers the bytes from its start to the next run's start,
// the last one up to `end`. A run without a style shows the base style (only the single run of
// an empty text has none).
struct StyleRunMap {
    using Entries = std::map<uint64_t, std::optional<RichTextStyle>>;

    StyleRunMap() : entries{{0, std::nullopt}} {}

    // The run starting at p, made by splitting the run that holds p when there is none.
    Entries::iterator split(uint64_t p);
    // Merges each run from first on into the run before it when both are equal, as long as the
    // later run is not last.
    void mergeEqual(Entries::iterator first, Entries::iterator last);
    // Drops a run starting at the end; an empty map gets its unstyled run at 0 back.
    void trimEnd();
    // Makes room for n bytes at p; they join the run that begins at p, else the run holding p.
    void openGap(uint64_t p, uint64_t n);
    // Removes n bytes at p with their runs, merging what meets across the gap.
    void eraseRange(uint64_t p, uint64_t n);

    // The run holding p: the last one starting at or before it.
    Entries::const_iterator runAt(uint64_t p) const;
    Entries::iterator runAt(uint64_t p);
    uint64_t runEnd(Entries::const_iterator run) const;

    Entries entries;
    uint64_t end = 0;
};

} // namespace orrery
