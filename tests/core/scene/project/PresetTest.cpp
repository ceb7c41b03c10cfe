#include "core/scene/project/Preset.h"

#include <gtest/gtest.h>

using nlohmann::json;
using orrery::Preset;
using orrery::PresetAnimation;
using orrery::PresetKeyframe;
using orrery::PresetNode;

namespace {

PresetNode node(const char* text) {
    std::optional<PresetNode> parsed = PresetNode::fromJson(json::parse(text));
    EXPECT_TRUE(parsed);
    return parsed.value_or(PresetNode{});
}

std::string typeErrorOf(const char* text) {
    try {
        Preset::fromJson(json::parse(text));
    } catch (const json::type_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(Preset, DocumentsAreArraysOrHoldNodes) {
    const std::optional<Preset> mixed =
        Preset::fromJson(json::parse(R"(["basicShape", {"type": 5}, {"id": "a"}])"));
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->nodes.size(), 1u);
    EXPECT_EQ(mixed->nodes[0].type, "basicShape");
    EXPECT_TRUE(mixed->nodes[0].id.empty());

    EXPECT_EQ(Preset::fromJson(json::parse("[]"))->nodes.size(), 0u);
    EXPECT_EQ(Preset::fromJson(json::parse(R"({"nodes": ["a", "b"], "x": 1})"))->nodes.size(), 2u);
    for (const char* text : {R"({"nodes": {}})", R"({"other": []})", "\"text\"", "3", "true", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Preset::fromJson(json::parse(text)));
    }

    // Loose values: an object's members in key order, a lone entry, nothing for null.
    Preset preset;
    Preset::parseNodes(preset, json::parse(R"({"b": "second", "a": "first"})"));
    Preset::parseNodes(preset, "third");
    Preset::parseNodes(preset, nullptr);
    ASSERT_EQ(preset.nodes.size(), 3u);
    EXPECT_EQ(preset.nodes[0].type, "first");
    EXPECT_EQ(preset.nodes[2].type, "third");
}

TEST(Preset, NodeMembersFillTheRecord) {
    const PresetNode n = node(R"({
        "type": "circle", "id": "c1",
        "set": {"x": 1, "y": 5}, "set:x": 2,
        "connect": {"a": "p.b", "n": 4}, "connect:a": ["q.c", 3, "r.d"],
        "walk-connect:a:b:c": 1, "walk-connect:ab": 2, "walk-connect::b": "p.x",
        "children": ["rect", {"type": 1}, {"type": "star", "set:r": 3}],
        "config": {"stroke": true}, "config:material": false,
        "subnode": {"fill": ["colorShader", 7]}, "subnode:mask": "rect",
        "animate:opacity": [{"0": 1, "10": 0}, {"x": 1}], "other": 1
    })");
    EXPECT_EQ(n.type, "circle");
    EXPECT_EQ(n.id, "c1");
    EXPECT_EQ(n.setValues, (std::map<std::string, json>{{"x", 2}, {"y", 5}}));
    EXPECT_EQ(n.connections,
              (std::vector<std::pair<std::string, std::string>>{{"a", "p.b"}, {"a", "q.c"}, {"a", "r.d"}}));
    EXPECT_EQ(n.walkConnections,
              (std::vector<std::tuple<std::string, std::string, std::string>>{{"", "b", "p.x"}}));
    ASSERT_EQ(n.children.size(), 2u);
    EXPECT_EQ(n.children[1].setValues.at("r"), 3);
    EXPECT_EQ(n.config, (std::map<std::string, json>{{"material", false}, {"stroke", true}}));
    ASSERT_EQ(n.subnodes.size(), 2u);
    EXPECT_EQ(n.subnodes[0].first, "fill");
    EXPECT_EQ(n.subnodes[0].second.type, "colorShader");
    EXPECT_EQ(n.subnodes[1].first, "mask");
    ASSERT_EQ(n.animations.size(), 1u);
    EXPECT_EQ(n.animations[0].first, "opacity");
    EXPECT_EQ(n.animations[0].second.keyframes.size(), 2u);

    EXPECT_TRUE(node(R"({"type": "t", "children": {"a": "b"}, "id": 3})").children.empty());
    EXPECT_FALSE(PresetNode::fromJson(json::parse(R"({"id": "x"})")));
    EXPECT_FALSE(PresetNode::fromJson(json::parse("[\"t\"]")));
}

TEST(Preset, TwoValuesRaiseTheLibrarysTypeError) {
    EXPECT_EQ(typeErrorOf(R"([{"type": "t", "walk-connect:a:b": 5}])"),
              "[json.exception.type_error.302] type must be string, but is number");
    EXPECT_EQ(typeErrorOf(R"([{"type": "t", "animate:o": {"looping": true, "1": 2}}])"),
              "[json.exception.type_error.302] type must be number, but is boolean");
    EXPECT_EQ(
        typeErrorOf(
            R"({"nodes": [{"type": "t", "children": [{"type": "u", "animate": {"o": {"looping": "x"}}}]}]})"),
        "[json.exception.type_error.302] type must be number, but is string");
}

TEST(Preset, AnimationsKeyKeyframesByTheFrameTheirKeyBeginsWith) {
    const std::optional<PresetAnimation> animation = PresetAnimation::fromJson(
        json::parse(R"({"10": 1, "2": 2, "x": 3, " -3b": 4, "05": 5, "5": 6, "looping": 2.9})"));
    ASSERT_TRUE(animation);
    std::vector<int32_t> frames;
    for (const auto& [frame, keyframe] : animation->keyframes)
        frames.push_back(frame);
    EXPECT_EQ(frames, (std::vector<int32_t>{-3, 2, 5, 10}));
    EXPECT_EQ(animation->keyframes.at(5).value, 5);
    EXPECT_EQ(animation->looping, 2);

    EXPECT_FALSE(PresetAnimation::fromJson(json::parse(R"({"looping": 1})")));
    EXPECT_FALSE(PresetAnimation::fromJson(json::parse(R"({"1": true})")));
    EXPECT_FALSE(PresetAnimation::fromJson(json::parse("[1]")));
    EXPECT_EQ(PresetAnimation::fromJson(json::parse(R"({"1": 1, "looping": -2.5})"))->looping, -2);
}

TEST(Preset, KeyframesAreNumbersOrValuesWithEasing) {
    struct Case {
        const char* text;
        std::optional<json> value;
        int32_t easing;
    };
    const Case cases[] = {
        {"3.5", json(3.5), 0},
        {R"({"value": 1, "easing": 40})", json(1), 34},
        {R"({"value": 1, "easing": -2})", json(1), 0},
        {R"({"value": 1, "easing": 2.0})", json(1), 0},
        {R"({"value": [1, 2], "easing": 7})", json::parse("[1, 2]"), 7},
        {R"({"value": 1, "easing": "3"})", json(1), 0},
        {R"({"easing": 3})", std::nullopt, 0},
        {"true", std::nullopt, 0},
        {"\"3\"", std::nullopt, 0},
        {"null", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PresetKeyframe> keyframe = PresetKeyframe::fromJson(json::parse(c.text));
        ASSERT_EQ(keyframe.has_value(), c.value.has_value());
        if (keyframe) {
            EXPECT_EQ(keyframe->value, *c.value);
            EXPECT_EQ(keyframe->easing, c.easing);
        }
    }
}

} // namespace
