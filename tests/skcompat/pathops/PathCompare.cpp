#include "tests/skcompat/pathops/PathCompare.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace orrery::test {
namespace {

const char* const kFillNames[] = {"winding", "evenodd", "inverse-winding", "inverse-evenodd"};

struct Command {
    SkPath::Verb verb;
    std::vector<float> values; // points (x, y pairs after the start) and the conic weight
};

std::vector<Command> commands(const SkPath& path) {
    std::vector<Command> out;
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        Command c{verb, {}};
        auto add = [&c](const SkPoint& p) {
            c.values.push_back(p.fX);
            c.values.push_back(p.fY);
        };
        switch (verb) {
        case SkPath::kMove_Verb:
            add(pts[0]);
            break;
        case SkPath::kLine_Verb:
            add(pts[1]);
            break;
        case SkPath::kQuad_Verb:
            add(pts[1]);
            add(pts[2]);
            break;
        case SkPath::kConic_Verb:
            add(pts[1]);
            add(pts[2]);
            c.values.push_back(iter.conicWeight());
            break;
        case SkPath::kCubic_Verb:
            add(pts[1]);
            add(pts[2]);
            add(pts[3]);
            break;
        default:
            break;
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

nlohmann::json describePath(const SkPath& path) {
    nlohmann::json cmds = nlohmann::json::array();
    for (const Command& c : commands(path)) {
        nlohmann::json entry = nlohmann::json::array({static_cast<int>(c.verb)});
        for (const float v : c.values) {
            entry.push_back(v);
        }
        cmds.push_back(entry);
    }
    return {{"cmds", cmds}, {"fill", kFillNames[static_cast<int>(path.getFillType())]}};
}

SkPath pathFromJson(const nlohmann::json& desc) {
    SkPath path;
    for (const auto& c : desc.at("cmds")) {
        auto f = [&c](size_t i) { return c.at(i).get<float>(); };
        switch (c.at(0).get<int>()) {
        case 0:
            path.moveTo(f(1), f(2));
            break;
        case 1:
            path.lineTo(f(1), f(2));
            break;
        case 2:
            path.quadTo(f(1), f(2), f(3), f(4));
            break;
        case 3:
            path.conicTo(f(1), f(2), f(3), f(4), f(5));
            break;
        case 4:
            path.cubicTo(f(1), f(2), f(3), f(4), f(5), f(6));
            break;
        case 5:
            path.close();
            break;
        default:
            break;
        }
    }
    const std::string fill = desc.value("fill", "winding");
    for (int i = 0; i < 4; ++i) {
        if (fill == kFillNames[i]) {
            path.setFillType(static_cast<SkPathFillType>(i));
        }
    }
    return path;
}

double fillMismatch(const SkPath& a, const SkPath& b, const SkRect& area, int n) {
    int differ = 0;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Cell centres, nudged off round numbers so samples avoid exact edges.
            const float x = area.fLeft + (i + 0.5f + 1e-3f) * area.width() / n;
            const float y = area.fTop + (j + 0.5f + 2e-3f) * area.height() / n;
            if (a.contains(x, y) != b.contains(x, y)) {
                ++differ;
            }
        }
    }
    return double(differ) / (double(n) * n);
}

bool hasCurves(const SkPath& path) {
    return (path.getSegmentMasks() &
            (SkPath::kQuad_SegmentMask | SkPath::kConic_SegmentMask | SkPath::kCubic_SegmentMask)) != 0;
}

::testing::AssertionResult samePath(const SkPath& actual, const SkPath& expected, float tolerance) {
    const std::vector<Command> a = commands(actual);
    const std::vector<Command> e = commands(expected);
    if (a.size() != e.size()) {
        return ::testing::AssertionFailure()
               << "verb count " << a.size() << " != " << e.size() << "\nactual   "
               << describePath(actual).dump() << "\nexpected " << describePath(expected).dump();
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].verb != e[i].verb) {
            return ::testing::AssertionFailure()
                   << "verb " << i << " is " << a[i].verb << ", expected " << e[i].verb << "\nactual   "
                   << describePath(actual).dump() << "\nexpected " << describePath(expected).dump();
        }
        for (size_t k = 0; k < a[i].values.size(); ++k) {
            if (!(std::abs(a[i].values[k] - e[i].values[k]) <= tolerance)) {
                return ::testing::AssertionFailure()
                       << "verb " << i << " value " << k << ": " << a[i].values[k] << " vs " << e[i].values[k]
                       << "\nactual   " << describePath(actual).dump() << "\nexpected "
                       << describePath(expected).dump();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace orrery::test
