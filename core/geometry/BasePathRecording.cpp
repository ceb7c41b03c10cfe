#include "core/geometry/BasePath.h"

#include "core/geometry/DirectionAngle.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathPoints.h"
#include "core/geometry/VectorMath.h"

#include <cmath>

namespace {

using Entry = BasePath::Entry;

// Handles on opposite sides lock their direction; handles of equal length lock their weight.
void deduceLocks(Entry& entry) {
    const double angleIn = orrery::directionDegrees(orrery::minus(entry.pt, entry.in));
    const double angleOut = orrery::directionDegrees(orrery::minus(entry.pt, entry.out));
    entry.posLocked = std::abs(std::max(angleIn, angleOut) - 180.0 - std::min(angleIn, angleOut)) < 1.0;
    entry.weightLocked = orrery::length(orrery::minus(entry.pt, entry.in)) ==
                         orrery::length(orrery::minus(entry.pt, entry.out));
}

// Lines next to cubics take part in the cubic run, so their handles can be dragged out later.
void widenCubicRuns(std::vector<Entry>& entries) {
    for (size_t j = 1; j < entries.size(); ++j) {
        if (entries[j].type == SkPath::kLine_Verb && entries[j - 1].type == SkPath::kCubic_Verb)
            entries[j].type = SkPath::kCubic_Verb;
        else if (entries[j - 1].type == SkPath::kLine_Verb && entries[j].type == SkPath::kCubic_Verb)
            entries[j - 1].type = SkPath::kCubic_Verb;
    }
}

// A move that the contour's last cubic returns to, and a line that only repeats the way back to the
// move before a close, are drawn again by the entries around them.
std::vector<bool> redundantEntries(const std::vector<Entry>& entries) {
    std::vector<bool> redundant(entries.size(), false);
    num2<double> lastMove{0.0, 0.0};
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry& entry = entries[k];
        if (entry.type == SkPath::kMove_Verb) {
            lastMove = entry.pt;
            const Entry* lastCubic = nullptr;
            for (size_t j = k + 1; j < entries.size() && entries[j].type != SkPath::kClose_Verb; ++j) {
                if (entries[j].type == SkPath::kCubic_Verb)
                    lastCubic = &entries[j];
            }
            redundant[k] = lastCubic && lastCubic->pt == entry.pt;
        } else if (entry.type == SkPath::kLine_Verb && k + 1 < entries.size() &&
                   entries[k + 1].type == SkPath::kClose_Verb) {
            redundant[k] = entry.pt == lastMove;
        }
    }
    return redundant;
}

struct Command {
    SkPath::Verb verb;
    std::array<num2<double>, 4> points;
};

std::vector<Command> commandsOf(const orrery::Path& p) {
    std::vector<Command> commands;
    SkPath::RawIter iter(p.path);
    SkPoint pts[4];
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts))
        commands.push_back({verb, orrery::widen(pts)});
    return commands;
}

} // namespace

BasePath::BasePath(const orrery::Path& p) {
    addPath(p, false);
}

void BasePath::addPath(const orrery::Path& p, bool extend) {
    const std::vector<Command> commands = commandsOf(p);
    std::vector<Entry> scratch(static_cast<size_t>(p.verbCount()));
    // Positions in scratch of the pending move and of the contour's first drawing entry.
    std::optional<size_t> move;
    std::optional<size_t> firstDrawn;
    // The first control point of the contour's first cubic and the step it was met at.
    std::optional<num2<double>> firstControl;
    int firstControlStep = 0;
    int step = 0;

    // A contour opened by a cubic keeps that cubic's first handle on its move, turned into a cubic entry.
    const auto finishContour = [&]() {
        if (!move || !firstControl || firstControlStep != 1)
            return;
        Entry& m = scratch[*move];
        if (entries.empty()) {
            m.startsContour = !extend;
        } else if (!extend) {
            entries.push_back(m);
            indexStale = true;
            m.startsContour = true;
        }
        m.out = *firstControl;
        m.type = SkPath::kCubic_Verb;
    };
    // An ending segment before a close carries the first cubic's handle, so the closing curve keeps it.
    const auto closeRule = [&](size_t i) {
        const bool closesNext = i + 1 < commands.size() && commands[i + 1].verb == SkPath::kClose_Verb;
        if (closesNext && firstControl && firstDrawn && scratch[*firstDrawn].type == SkPath::kCubic_Verb &&
            !(scratch[*firstDrawn].pt == scratch[*firstDrawn].in))
            scratch[i].out = *firstControl;
    };

    for (size_t i = 0; i < commands.size() && i < scratch.size(); ++i) {
        const Command& command = commands[i];
        Entry& entry = scratch[i];
        entry.type = static_cast<uint32_t>(command.verb);
        switch (command.verb) {
        case SkPath::kMove_Verb:
            finishContour();
            entry.setAll(command.points[0]);
            move = i;
            // A move opens a new contour: its steps and its first control point start afresh.
            firstControl.reset();
            firstDrawn.reset();
            step = 0;
            break;
        case SkPath::kLine_Verb:
            entry.setAll(command.points[1]);
            closeRule(i);
            break;
        case SkPath::kQuad_Verb:
            entry.out = command.points[1];
            entry.pt = command.points[2];
            closeRule(i);
            break;
        case SkPath::kCubic_Verb:
            entry.setAll(command.points[3]);
            if (i > 0)
                scratch[i - 1].out = command.points[1];
            entry.in = command.points[2];
            if (!firstControl) {
                firstControl = command.points[1];
                firstControlStep = step;
            } else {
                closeRule(i);
            }
            break;
        case SkPath::kClose_Verb:
            firstControl.reset();
            move.reset();
            firstDrawn.reset();
            step = -1;
            break;
        default:
            break;
        }
        if (!firstDrawn && (command.verb == SkPath::kLine_Verb || command.verb == SkPath::kQuad_Verb ||
                            command.verb == SkPath::kCubic_Verb))
            firstDrawn = i;
        ++step;
    }
    finishContour();

    widenCubicRuns(scratch);
    const std::vector<bool> redundant = redundantEntries(scratch);
    for (size_t k = 0; k < scratch.size(); ++k) {
        if (redundant[k])
            continue;
        if (scratch[k].type == SkPath::kCubic_Verb)
            deduceLocks(scratch[k]);
        entries.push_back(scratch[k]);
    }
    fillType = p.fillRule();
    indexStale = true;
}
