#include "core/geometry/BasePath.h"

#include "include/core/SkPath.h"

#include "core/geometry/PathNormals.h"
#include "core/geometry/VectorMath.h"

#include <spdlog/spdlog.h>

std::optional<BasePath::Entry> BasePath::getEntryFromUid(unsigned long uid) const {
    const auto at = positionOf(uid);
    if (!at)
        return std::nullopt;
    return entries[*at];
}

std::optional<BasePath::Entry> BasePath::getNextEntry(unsigned long uid) const {
    const auto at = positionOf(uid);
    if (!at || *at + 1 >= entries.size())
        return std::nullopt;
    return entries[*at + 1];
}

std::optional<BasePath::Entry> BasePath::getPreviousEntry(unsigned long uid) const {
    const auto at = positionOf(uid);
    if (!at)
        return entries.empty() ? std::nullopt : std::optional<Entry>(entries.back());
    if (*at == 0)
        return std::nullopt;
    return entries[*at - 1];
}

bool BasePath::isContourClosed(unsigned long& uid) const {
    const auto at = positionOf(uid);
    if (!at)
        return false;
    for (size_t i = *at; i < entries.size(); ++i) {
        if (entries[i].type == SkPath::kMove_Verb)
            return false;
        if (entries[i].type == SkPath::kClose_Verb)
            return true;
    }
    return false;
}

const BasePath::Entry& BasePath::getFirstEntryInContour(const unsigned long& uid) const {
    size_t current = entries.size();
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].uid == uid) {
            current = i;
            break;
        }
    }
    if (current == entries.size() || current == 0)
        return entries.front();
    while (current > 0) {
        const Entry& before = entries[current - 1];
        if (before.type == SkPath::kMove_Verb)
            return before;
        if (before.type == SkPath::kClose_Verb)
            return entries[current];
        --current;
    }
    return entries.front();
}

const BasePath::Entry& BasePath::getLastEntryInContour(const unsigned long& uid) const {
    const auto at = positionOf(uid);
    if (!at)
        return entries.back();
    for (size_t i = *at; i < entries.size(); ++i) {
        if (i > *at && entries[i].type == SkPath::kMove_Verb)
            return entries[i - 1];
        if (entries[i].type == SkPath::kClose_Verb)
            return entries[i];
    }
    return entries.back();
}

size_t BasePath::getContourSize(const unsigned long& uid) const {
    if (entries.size() < 2)
        return entries.size();
    const auto at = positionOf(uid);
    if (!at)
        return 0;
    // A contour begins at a move and after a close, but a run of moves stays together.
    const auto begins = [this](size_t i) {
        if (i == 0)
            return true;
        const uint32_t previous = entries[i - 1].type;
        return previous != SkPath::kMove_Verb &&
               (entries[i].type == SkPath::kMove_Verb || previous == SkPath::kClose_Verb);
    };
    size_t start = *at;
    while (!begins(start))
        --start;
    size_t end = *at + 1;
    while (end < entries.size() && !begins(end))
        ++end;
    return end - start;
}

BasePath::PathPointType BasePath::verbToIndexType(unsigned long uid) const {
    const auto at = positionOf(uid);
    if (at) {
        switch (entries[*at].type) {
        case SkPath::kMove_Verb:
            return MovePoint;
        case SkPath::kLine_Verb:
            return LinePoint;
        case SkPath::kQuad_Verb:
            return QuadPoint;
        case SkPath::kCubic_Verb:
            return CubicPoint;
        default:
            break;
        }
    }
    spdlog::debug("Error checking index type for UID");
    return NoPoint;
}

num2<double> BasePath::getNormalForEntry(unsigned long uid) const {
    const auto at = positionOf(uid);
    if (!at)
        return {0.0, 0.0};
    const Entry& entry = entries[*at];
    std::vector<num2<double>> neighbours;
    bool hasPredecessor = false;
    if (*at > 0 && getFirstEntryInContour(uid).uid != entry.uid) {
        neighbours.push_back(entries[*at - 1].pt);
        hasPredecessor = true;
    } else {
        const Entry& last = getLastEntryInContour(uid);
        const size_t lastAt = static_cast<size_t>(&last - entries.data());
        if (last.type == SkPath::kClose_Verb && lastAt > 0)
            neighbours.push_back(entries[lastAt - 1].pt);
    }
    if (*at + 1 < entries.size()) {
        const Entry& next = entries[*at + 1];
        neighbours.push_back(next.type == SkPath::kClose_Verb ? getFirstEntryInContour(uid).pt : next.pt);
    }
    if (neighbours.empty())
        return {0.0, 0.0};
    const num2<double> first = hasPredecessor ? orrery::getNormal(entry.pt, neighbours[0])
                                              : orrery::getNormal(neighbours[0], entry.pt);
    if (neighbours.size() == 1)
        return first;
    return orrery::scaled(orrery::plus(first, orrery::getNormal(neighbours[1], entry.pt)), 0.5);
}
