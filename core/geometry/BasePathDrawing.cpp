#include "core/geometry/BasePath.h"

#include "core/geometry/Path.h"

namespace {

using Entry = BasePath::Entry;

bool isCubic(const Entry& e) {
    return e.type == SkPath::kCubic_Verb;
}

// The first handle of a curve drawn from the first entry: the one the contour's last cubic before
// its close carries round, else the first entry's own when it closes a cubic contour.
std::optional<num2<double>> wrappedFirstHandle(const std::vector<Entry>& entries, bool closeFound) {
    std::optional<num2<double>> handle;
    for (size_t k = 1; k < entries.size() && entries[k].type != SkPath::kClose_Verb; ++k) {
        if (isCubic(entries[k]))
            handle = entries[k].out;
    }
    if (!handle && closeFound && isCubic(entries.front()))
        handle = entries.front().out;
    return handle;
}

} // namespace

std::vector<BasePath::Contour> BasePath::getContours() const {
    std::vector<Contour> contours;
    Contour current;
    Entry previous;
    previous.type = SkPath::kClose_Verb;
    const auto emit = [&]() {
        contours.push_back(current);
        current = Contour();
    };
    for (const Entry& entry : entries) {
        if (entry.startsContour && !current.entries().empty())
            emit();
        if (entry.type == SkPath::kClose_Verb) {
            current.addEntry(entry);
            emit();
        } else if (isCubic(entry)) {
            current.addEntry(entry);
            current.record->hasCubic = true;
        } else if (entry.type == SkPath::kMove_Verb) {
            if (!current.entries().empty() && previous.type != SkPath::kClose_Verb)
                emit();
            current.addEntry(entry);
        } else {
            current.addEntry(entry);
        }
        previous = entry;
    }
    if (!current.entries().empty())
        emit();
    return contours;
}

orrery::Path BasePath::generatePath() const {
    std::vector<Contour> contours = getContours();
    orrery::Path path;
    for (Contour& contour : contours) {
        Contour::Record& record = *contour.record;
        if (record.entries.size() >= 2) {
            for (Entry& entry : record.entries) {
                if (record.hasCubic && (entry.type == SkPath::kMove_Verb || entry.type == SkPath::kLine_Verb))
                    entry.type = SkPath::kCubic_Verb;
                if (!isCubic(entry))
                    continue;
                (record.cubicCount == 0 ? record.firstCubicPoint : record.lastCubicPoint) = entry.pt;
                ++record.cubicCount;
            }
        }
        const bool skipFirstRepeat =
            !contour.closed() || (record.cubicCount > 0 && record.firstCubicPoint == record.lastCubicPoint);
        int position = 0;
        contourToPath(path, 0, record.entries, position, skipFirstRepeat);
    }
    if (path.verbCount() <= 1)
        return {};
    // The fill rule is part of the drawing: older scenes filled even-odd shapes that way.
    path.setFillRule(fillType);
    return path;
}

void BasePath::contourToPath(orrery::Path& out, int segment, const std::vector<Entry>& entries, int& position,
                             const bool& skipFirstRepeat) const {
    if (entries.empty())
        return;
    const Entry& first = entries.front();
    bool closeFound = false;
    if (first.type != SkPath::kMove_Verb) {
        num2<double> start = first.pt;
        for (size_t k = 1; k < entries.size(); ++k) {
            if (entries[k].type == SkPath::kClose_Verb) {
                start = entries[k - 1].pt;
                closeFound = true;
                break;
            }
        }
        out.moveTo(start);
    }

    const int count = static_cast<int>(entries.size());
    std::optional<Entry> previous;
    const auto record = [&](const Entry& entry) {
        previous = entry;
        ++position;
    };
    for (const Entry& entry : entries) {
        const int i = position;
        const Entry* next = i + 1 < count ? &entries[static_cast<size_t>(i + 1)] : nullptr;
        switch (entry.type) {
        case SkPath::kMove_Verb:
            out.moveTo(entry.pt);
            record(entry);
            continue;
        case SkPath::kLine_Verb:
            ++segment;
            out.lineTo(entry.pt);
            record(entry);
            continue;
        case SkPath::kQuad_Verb:
            ++segment;
            out.quadTo(entry.out, entry.pt);
            record(entry);
            continue;
        case SkPath::kClose_Verb:
            out.close();
            record(entry);
            continue;
        case SkPath::kCubic_Verb:
            break;
        default:
            record(entry);
            continue;
        }

        if (segment == 0 && skipFirstRepeat && entry.pt == first.pt) {
            segment = 1;
            record(entry);
            continue;
        }
        if (previous && previous->pt == entry.pt) {
            record(entry);
            continue;
        }
        ++segment;
        if (entry.pt == first.pt && first.type == SkPath::kMove_Verb)
            continue;

        const bool noHandles = entry.in == entry.pt && entry.out == entry.pt;
        const auto ruleR = [&]() {
            if (previous)
                return previous->type == SkPath::kLine_Verb && entry.in == entry.pt;
            if (!(entry.in == entry.pt))
                return false;
            return !closeFound || !(first.out == first.pt);
        };
        bool line = false;
        bool recordAsLine = false;
        if (noHandles &&
            (!previous || previous->out == previous->pt || previous->type == SkPath::kMove_Verb)) {
            recordAsLine = !next || next->in == next->pt;
            line = recordAsLine || ruleR();
        } else if (noHandles) {
            line = previous->type == SkPath::kLine_Verb;
        } else {
            line = ruleR();
        }
        if (line) {
            out.lineTo(entry.pt);
            Entry drawn = entry;
            if (recordAsLine)
                drawn.type = SkPath::kLine_Verb;
            record(drawn);
            continue;
        }

        num2<double> c1;
        if (i > 0) {
            const Entry& before = entries[static_cast<size_t>(i - 1)];
            // Only cubic entries carry a leaving handle; from anything else the curve leaves its start.
            c1 = isCubic(before) ? before.out : before.pt;
        } else {
            c1 = wrappedFirstHandle(entries, closeFound).value_or(out.pointAt(out.pointCount() - 1));
        }
        out.cubicTo(c1, entry.in, entry.pt);
        if (i == count - 2 && entries.back().type == SkPath::kClose_Verb &&
            first.type == SkPath::kMove_Verb && isCubic(entries[1]))
            out.cubicTo(entry.out, entries[1].in, entries[1].pt);
        record(entry);
    }
}
