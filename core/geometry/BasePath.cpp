#include "core/geometry/BasePath.h"

#include "include/core/SkPath.h"

#include "include/core/SkMatrix.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint32_t> entryCounter{0};

num2<double> mapped(const SkMatrix& m, const num2<double>& p) {
    const SkPoint q = m.mapXY(static_cast<float>(p.x), static_cast<float>(p.y));
    return {q.fX, q.fY};
}
} // namespace

BasePath::Entry::Entry() : uid(generateUid()) {}

uint32_t BasePath::Entry::generateUid() {
    return ++entryCounter;
}

void BasePath::Entry::setAll(const num2<double>& p) {
    pt = p;
    in = p;
    out = p;
}

bool BasePath::Entry::operator==(const Entry& other) const {
    return type == other.type && posLocked == other.posLocked && weightLocked == other.weightLocked &&
           pt == other.pt && in == other.in && out == other.out;
}

void BasePath::append(uint32_t type, const num2<double>& pt, const num2<double>& out,
                      const num2<double>& in) {
    Entry entry;
    entry.type = type;
    entry.pt = pt;
    entry.out = out;
    entry.in = in;
    entries.push_back(entry);
    indexStale = true;
}

void BasePath::moveTo(num2<double> p) {
    append(SkPath::kMove_Verb, p, p, p);
}

void BasePath::lineTo(num2<double> p) {
    append(SkPath::kLine_Verb, p, p, p);
}

void BasePath::quadTo(num2<double> c, num2<double> p) {
    append(SkPath::kQuad_Verb, p, c, {});
}

void BasePath::addBezier(num2<double> in, num2<double> out, num2<double> p, bool posLocked,
                         bool weightLocked) {
    append(SkPath::kCubic_Verb, p, out, in);
    entries.back().posLocked = posLocked;
    entries.back().weightLocked = weightLocked;
}

void BasePath::close() {
    append(SkPath::kClose_Verb, {}, {}, {});
}

void BasePath::addEntry(const Entry& e) {
    entries.push_back(e);
    indexStale = true;
}

bool BasePath::insertEntry(const Entry& e, const unsigned long& afterUid) {
    const auto at = positionOf(afterUid);
    if (!at)
        return false;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(*at + 1), e);
    indexStale = true;
    return true;
}

bool BasePath::setEntry(const Entry& e) {
    const auto at = positionOf(e.uid);
    if (!at)
        return false;
    entries[*at] = e;
    indexStale = true;
    return true;
}

void BasePath::setEntries(std::vector<Entry>& list) {
    entries = list;
    indexStale = true;
}

void BasePath::remove(unsigned long& uid) {
    const auto at = positionOf(uid);
    if (!at) {
        spdlog::debug("Could not delete Path Entry with UID: {}", uid);
        return;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*at));
    indexStale = true;
}

void BasePath::clear() {
    entries.clear();
    indexStale = true;
}

void BasePath::transform(const SkMatrix& m) {
    for (Entry& entry : entries) {
        entry.in = mapped(m, entry.in);
        entry.out = mapped(m, entry.out);
        entry.pt = mapped(m, entry.pt);
    }
    indexStale = true;
}

void BasePath::setFillType(SkPathFillType type) {
    fillType = type;
}

std::optional<size_t> BasePath::positionOf(unsigned long uid) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [uid](const Entry& e) { return e.uid == uid; });
    if (found == entries.end())
        return std::nullopt;
    return static_cast<size_t>(found - entries.begin());
}
