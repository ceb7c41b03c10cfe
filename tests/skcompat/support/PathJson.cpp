#include "tests/skcompat/support/PathJson.h"

#include "include/core/SkRRect.h"
#include "include/utils/SkParsePath.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace orrery::test {

namespace {

bool near(double actual, double expected) {
    if (std::isnan(actual) || std::isnan(expected))
        return std::isnan(actual) && std::isnan(expected);
    if (std::isinf(actual) || std::isinf(expected))
        return actual == expected;
    return std::abs(actual - expected) <= kPathTolerance + kPathRelativeTolerance * std::abs(expected);
}

float num(const nlohmann::json& value) {
    return value.get<float>();
}

SkRect rectArg(const nlohmann::json& r) {
    return SkRect::MakeLTRB(num(r[0]), num(r[1]), num(r[2]), num(r[3]));
}

SkPathDirection dirArg(const nlohmann::json& args, size_t index) {
    return args.size() > index && args[index].get<bool>() ? SkPathDirection::kCCW : SkPathDirection::kCW;
}

SkMatrix matrixArg(const nlohmann::json& m) {
    return SkMatrix::MakeAll(num(m[0]), num(m[1]), num(m[2]), num(m[3]), num(m[4]), num(m[5]), num(m[6]),
                             num(m[7]), num(m[8]));
}

SkPathFillType fillArg(const std::string& name) {
    if (name == "evenodd")
        return SkPathFillType::kEvenOdd;
    if (name == "inverse-winding")
        return SkPathFillType::kInverseWinding;
    if (name == "inverse-evenodd")
        return SkPathFillType::kInverseEvenOdd;
    return SkPathFillType::kWinding;
}

void applyCall(SkPath* p, const nlohmann::json& call) {
    const std::string name = call[0].get<std::string>();
    const nlohmann::json a(call.begin() + 1, call.end());
    auto f = [&](size_t i) { return num(a[i]); };
    if (name == "moveTo")
        p->moveTo(f(0), f(1));
    else if (name == "lineTo")
        p->lineTo(f(0), f(1));
    else if (name == "quadTo")
        p->quadTo(f(0), f(1), f(2), f(3));
    else if (name == "conicTo")
        p->conicTo(f(0), f(1), f(2), f(3), f(4));
    else if (name == "cubicTo")
        p->cubicTo(f(0), f(1), f(2), f(3), f(4), f(5));
    else if (name == "rMoveTo")
        p->rMoveTo(f(0), f(1));
    else if (name == "rLineTo")
        p->rLineTo(f(0), f(1));
    else if (name == "rQuadTo")
        p->rQuadTo(f(0), f(1), f(2), f(3));
    else if (name == "rConicTo")
        p->rConicTo(f(0), f(1), f(2), f(3), f(4));
    else if (name == "rCubicTo")
        p->rCubicTo(f(0), f(1), f(2), f(3), f(4), f(5));
    else if (name == "close")
        p->close();
    else if (name == "addRect")
        p->addRect(rectArg(a[0]), dirArg(a, 1));
    else if (name == "addOval")
        p->addOval(rectArg(a[0]), dirArg(a, 1), a.size() > 2 ? a[2].get<unsigned>() : 1);
    else if (name == "addCircle")
        p->addCircle(f(0), f(1), f(2), dirArg(a, 3));
    else if (name == "addRRect") {
        const SkVector radii[4] = {{num(a[0][4]), num(a[0][5])},
                                   {num(a[0][6]), num(a[0][7])},
                                   {num(a[0][8]), num(a[0][9])},
                                   {num(a[0][10]), num(a[0][11])}};
        SkRRect rrect;
        rrect.setRectRadii(rectArg(a[0]), radii);
        p->addRRect(rrect, dirArg(a, 1));
    } else if (name == "addArc")
        p->addArc(rectArg(a[0]), f(1), f(2));
    else if (name == "arcToOval")
        p->arcTo(rectArg(a[0]), f(1), f(2), a[3].get<bool>());
    else if (name == "arcToTangent")
        p->arcTo(f(0), f(1), f(2), f(3), f(4));
    else if (name == "arcToRotated" || name == "rArcTo") {
        const auto size = a[3].get<bool>() ? SkPath::kSmall_ArcSize : SkPath::kLarge_ArcSize;
        const auto dir = a[4].get<bool>() ? SkPathDirection::kCCW : SkPathDirection::kCW;
        if (name == "rArcTo")
            p->rArcTo(f(0), f(1), f(2), size, dir, f(5), f(6));
        else
            p->arcTo(f(0), f(1), f(2), size, dir, f(5), f(6));
    } else if (name == "addPoly") {
        std::vector<SkPoint> pts;
        for (const auto& pt : a[0])
            pts.push_back({num(pt[0]), num(pt[1])});
        p->addPoly(pts.data(), static_cast<int>(pts.size()), a[1].get<bool>());
    } else if (name == "addPath") {
        const SkPath other = pathFromDesc(a[0]);
        const SkMatrix m = a.size() > 1 && !a[1].is_null() ? matrixArg(a[1]) : SkMatrix::I();
        const bool extend = a.size() > 2 && a[2].get<bool>();
        p->addPath(other, m, extend ? SkPath::kExtend_AddPathMode : SkPath::kAppend_AddPathMode);
    } else if (name == "transform")
        p->transform(matrixArg(a[0]));
    else if (name == "offset")
        p->offset(f(0), f(1));
    else if (name == "setFillType")
        p->setFillType(fillArg(a[0].get<std::string>()));
    else
        ADD_FAILURE() << "unknown path call " << name;
}

} // namespace

const char* fillTypeName(SkPathFillType fillType) {
    static const char* const kNames[] = {"winding", "evenodd", "inverse-winding", "inverse-evenodd"};
    return kNames[static_cast<int>(fillType)];
}

nlohmann::json pathToCmds(const SkPath& path) {
    nlohmann::json cmds = nlohmann::json::array();
    SkPath::RawIter iter(path);
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        nlohmann::json cmd = {static_cast<int>(verb)};
        auto add = [&](int from, int to) {
            for (int i = from; i <= to; ++i) {
                cmd.push_back(pts[i].fX);
                cmd.push_back(pts[i].fY);
            }
        };
        switch (verb) {
        case SkPath::kMove_Verb:
            add(0, 0);
            break;
        case SkPath::kLine_Verb:
            add(1, 1);
            break;
        case SkPath::kQuad_Verb:
            add(1, 2);
            break;
        case SkPath::kConic_Verb:
            add(1, 2);
            cmd.push_back(iter.conicWeight());
            break;
        case SkPath::kCubic_Verb:
            add(1, 3);
            break;
        default:
            break;
        }
        cmds.push_back(cmd);
    }
    return cmds;
}

SkPath pathFromDesc(const nlohmann::json& desc) {
    SkPath path;
    if (desc.contains("svg")) {
        EXPECT_TRUE(SkParsePath::FromSVGString(desc["svg"].get<std::string>().c_str(), &path));
    } else if (desc.contains("cmds")) {
        for (const auto& cmd : desc["cmds"]) {
            nlohmann::json call;
            switch (cmd[0].get<int>()) {
            case 0:
                call = {"moveTo"};
                break;
            case 1:
                call = {"lineTo"};
                break;
            case 2:
                call = {"quadTo"};
                break;
            case 3:
                call = {"conicTo"};
                break;
            case 4:
                call = {"cubicTo"};
                break;
            default:
                call = {"close"};
                break;
            }
            call.insert(call.end(), cmd.begin() + 1, cmd.end());
            applyCall(&path, call);
        }
    } else {
        for (const auto& call : desc["calls"])
            applyCall(&path, call);
    }
    if (desc.contains("fill"))
        path.setFillType(fillArg(desc["fill"].get<std::string>()));
    return path;
}

::testing::AssertionResult cmdsNear(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "verb count " << actual.size() << " vs " << expected.size()
               << "\nactual:   " << actual.dump() << "\nexpected: " << expected.dump();
    for (size_t i = 0; i < actual.size(); ++i) {
        const auto& a = actual[i];
        const auto& e = expected[i];
        if (a.size() != e.size() || a[0] != e[0])
            return ::testing::AssertionFailure() << "command " << i << ": " << a.dump() << " vs " << e.dump();
        for (size_t j = 1; j < a.size(); ++j) {
            if (!near(a[j].get<double>(), e[j].get<double>()))
                return ::testing::AssertionFailure()
                       << "command " << i << ": " << a.dump() << " vs " << e.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult rectNear(const SkRect& actual, const nlohmann::json& expected) {
    const double values[4] = {actual.fLeft, actual.fTop, actual.fRight, actual.fBottom};
    for (int i = 0; i < 4; ++i) {
        if (!near(values[i], expected[i].get<double>()))
            return ::testing::AssertionFailure()
                   << "rect [" << values[0] << ", " << values[1] << ", " << values[2] << ", " << values[3]
                   << "] vs " << expected.dump();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult svgNear(const std::string& actual, const std::string& expected) {
    // Splits into command letters and numbers.
    auto tokens = [](const std::string& text) {
        std::vector<std::string> out;
        const char* s = text.c_str();
        while (*s) {
            if (*s == ' ') {
                ++s;
            } else if (std::isalpha(static_cast<unsigned char>(*s)) && *s != 'e') {
                out.emplace_back(1, *s++);
            } else {
                char* end;
                std::strtod(s, &end);
                const char* stop = end == s ? s + 1 : end;
                out.emplace_back(s, stop);
                s = stop;
            }
        }
        return out;
    };
    const auto a = tokens(actual);
    const auto e = tokens(expected);
    bool same = a.size() == e.size();
    for (size_t i = 0; same && i < a.size(); ++i) {
        if (std::isalpha(static_cast<unsigned char>(a[i][0])) ||
            std::isalpha(static_cast<unsigned char>(e[i][0])))
            same = a[i] == e[i];
        else
            same = near(std::strtod(a[i].c_str(), nullptr), std::strtod(e[i].c_str(), nullptr));
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "svg\nactual:   " << actual << "\nexpected: " << expected;
}

} // namespace orrery::test
