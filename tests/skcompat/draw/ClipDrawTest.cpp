#include "tests/skcompat/support/DrawScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orrery::test {
namespace {

using nlohmann::json;

const json kStar = {{"svg", "M20 2 L31 36 L2 14 L38 14 L9 36 Z"}};
const json kFill = {{"call", "drawPaint"}, {"paint", {{"color", "#3080ffff"}}}};

json drawing(json calls) {
    return {{"width", 40}, {"height", 40}, {"background", "#ffffffff"}, {"calls", calls}};
}

json starWith(const char* fill) {
    json star = kStar;
    star["fill"] = fill;
    return star;
}

TEST(ClipDrawTest, ClipsMatchTheReference) {
    const struct {
        const char* name;
        json clips;
    } clips[] = {
        {"rect", {{{"call", "clipRect"}, {"rect", {5.3, 7.6, 31.2, 29.5}}}}},
        {"rect-difference", {{{"call", "clipRect"}, {"rect", {5.3, 7.6, 31.2, 29.5}}, {"op", "difference"}}}},
        {"rrect",
         {{{"call", "clipRRect"},
           {"rrect", {{"rect", {3.6, 4.7, 36, 33}}, {"radii", {{9, 6}, {0, 0}, {12, 12}, {4, 15}}}}}}}},
        {"path-winding", {{{"call", "clipPath"}, {"path", kStar}}}},
        {"path-evenodd", {{{"call", "clipPath"}, {"path", starWith("evenodd")}}}},
        {"path-inverse", {{{"call", "clipPath"}, {"path", starWith("inverse-winding")}}}},
        {"path-difference", {{{"call", "clipPath"}, {"path", starWith("evenodd")}, {"op", "difference"}}}},
        {"rotated-rect",
         {{{"call", "rotate"}, {"degrees", 30}, {"px", 20}, {"py", 20}},
          {{"call", "clipRect"}, {"rect", {8, 8, 32, 32}}}}},
        {"rect-then-path",
         {{{"call", "clipRect"}, {"rect", {0, 10.5, 40, 40}}},
          {{"call", "clipPath"}, {"path", starWith("evenodd")}},
          {{"call", "clipRect"}, {"rect", {15, 0, 25, 40}}, {"op", "difference"}}}},
        {"empty",
         {{{"call", "clipRect"}, {"rect", {10, 10, 20, 20}}},
          {{"call", "clipRect"}, {"rect", {25, 25, 30, 30}}}}},
    };
    std::vector<DrawCase> cases;
    for (const auto& c : clips)
        for (const bool aa : {false, true}) {
            json calls = c.clips;
            for (json& call : calls)
                if (call["call"].get<std::string>().starts_with("clip"))
                    call["aa"] = aa;
            calls.push_back(kFill);
            // A clip restored with its save leaves the next draw whole.
            json restored = {{{"call", "save"}}};
            restored.insert(restored.end(), calls.begin(), calls.end());
            restored.push_back({{"call", "restore"}});
            restored.push_back(
                {{"call", "drawRect"}, {"rect", {0, 0, 4, 4}}, {"paint", {{"color", "#ff0000ff"}}}});
            cases.push_back({std::string(c.name) + (aa ? "-aa" : ""), drawing(restored), aa ? 2 : 1, 0,
                             aa ? kAntiAliasedEdgeTolerance : 0});
        }
    DrawScript::expectMatchReference(cases);
}

} // namespace
} // namespace orrery::test
