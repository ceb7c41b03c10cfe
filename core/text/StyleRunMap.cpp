#include "core/text/StyleRunMap.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace orrery {

namespace {

bool sameRun(const std::optional<RichTextStyle>& a, const std::optional<RichTextStyle>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

StyleRunMap::Entries::const_iterator StyleRunMap::runAt(uint64_t p) const {
    auto after = entries.upper_bound(p);
    return after == entries.begin() ? after : std::prev(after);
}

StyleRunMap::Entries::iterator StyleRunMap::runAt(uint64_t p) {
    auto after = entries.upper_bound(p);
    return after == entries.begin() ? after : std::prev(after);
}

uint64_t StyleRunMap::runEnd(Entries::const_iterator run) const {
    const auto next = std::next(run);
    return next == entries.end() ? end : next->first;
}

StyleRunMap::Entries::iterator StyleRunMap::split(uint64_t p) {
    if (const auto found = entries.find(p); found != entries.end()) {
        return found;
    }
    end = std::max(end, p);
    const auto holder = runAt(p);
    std::optional<RichTextStyle> style = holder == entries.end() ? std::nullopt : holder->second;
    return entries.emplace_hint(holder == entries.end() ? holder : std::next(holder), p, std::move(style));
}

void StyleRunMap::mergeEqual(Entries::iterator first, Entries::iterator last) {
    auto current = first;
    while (current != entries.end()) {
        const auto next = std::next(current);
        if (next == entries.end() || next == last) {
            return;
        }
        if (sameRun(current->second, next->second)) {
            entries.erase(next);
        } else {
            current = next;
        }
    }
}

void StyleRunMap::trimEnd() {
    if (!entries.empty() && std::prev(entries.end())->first == end) {
        entries.erase(std::prev(entries.end()));
    }
    if (entries.empty()) {
        entries.emplace(0, std::nullopt);
        end = 0;
    }
}

void StyleRunMap::openGap(uint64_t p, uint64_t n) {
    std::vector<Entries::node_type> moved;
    for (auto run = entries.upper_bound(p); run != entries.end();) {
        moved.push_back(entries.extract(run++));
    }
    for (auto& node : moved) {
        node.key() += n;
        entries.insert(std::move(node));
    }
    end += n;
}

void StyleRunMap::eraseRange(uint64_t p, uint64_t n) {
    split(p);
    split(p + n);
    entries.erase(entries.lower_bound(p), entries.lower_bound(p + n));
    // The run now at the gap meets both neighbours.
    const auto at = entries.find(p + n);
    const auto before = at == entries.begin() ? at : std::prev(at);
    auto last = std::next(at);
    if (last != entries.end()) {
        ++last;
    }
    mergeEqual(before, last);
    std::vector<Entries::node_type> moved;
    for (auto run = entries.lower_bound(p + n); run != entries.end();) {
        moved.push_back(entries.extract(run++));
    }
    for (auto& node : moved) {
        node.key() -= n;
        entries.insert(std::move(node));
    }
    end -= std::min(end - p, n);
    trimEnd();
}

} // namespace orrery
