#include "core/render/SVGExport.h"
#include "core/nodes/CompNode.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/support/LogCapture.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orrery::test::NodeGraphTest;
using orrery::test::TestRectangle;

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// The document's elements in order, read by expat; a document expat refuses fails the test.
std::vector<Element> parseSvg(const std::string& text) {
    std::vector<Element> elements;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &elements);
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char** attributes) {
        Element element{name, {}};
        for (int i = 0; attributes[i]; i += 2)
            element.attributes[attributes[i]] = attributes[i + 1];
        static_cast<std::vector<Element>*>(data)->push_back(std::move(element));
    });
    EXPECT_EQ(XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1), XML_STATUS_OK)
        << XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return elements;
}

std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> numbers;
    const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod(it->str()));
    return numbers;
}

struct Box {
    double left, top, right, bottom;
};

// The document-space bounds of a path of straight segments, through its "matrix(...)" transform.
Box boundsOf(const Element& path) {
    std::vector<double> m{1, 0, 0, 1, 0, 0};
    if (auto it = path.attributes.find("transform"); it != path.attributes.end())
        m = numbersIn(it->second);
    const std::vector<double> d = numbersIn(path.attributes.at("d"));
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (size_t i = 0; i + 1 < d.size(); i += 2) {
        const double x = m[0] * d[i] + m[2] * d[i + 1] + m[4];
        const double y = m[1] * d[i] + m[3] * d[i + 1] + m[5];
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

std::vector<const Element*> pathsFilled(const std::vector<Element>& elements, const std::string& fill) {
    std::vector<const Element*> found;
    for (const Element& element : elements) {
        const auto it = element.attributes.find("fill");
        if (element.name == "path" && it != element.attributes.end() && it->second == fill)
            found.push_back(&element);
    }
    return found;
}

void expectBox(const Box& actual, const Box& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-3);
    EXPECT_NEAR(actual.top, expected.top, 1e-3);
    EXPECT_NEAR(actual.right, expected.right, 1e-3);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SVGExportTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        comp = add<CompNode>("compNode");
        comp->setResolution({1920, 1080});
        comp->setBackgroundColor(Color(0xff202020u));
    }

    std::vector<Element> frame(bool skipFrameGeometry) {
        const std::string path = ::testing::TempDir() + "/frame.svg";
        orrery::generateSVG(*comp, path, {1920, 1080}, 0.5, skipFrameGeometry);
        return parseSvg(readFile(path));
    }

    CompNode* comp = nullptr;
};

TEST_F(SVGExportTest, AFrameIsScaledCentredAndFlippedWithPlainShapesOnly) {
    coloredRectangle(Color(0xffff0000u), {10, 10}, {0, 0}, comp);
    coloredRectangle(Color(0xff00ff00u), {20, 10}, {0, 100}, comp);
    TestRectangle* guide = coloredRectangle(Color(0xff0000ffu), {10, 10}, {-200, 0}, comp);
    guide->setAttr("guideLayer", Var(1));
    coloredRectangle(Color(0xffffff00u), {10, 10}, {0, -20}, guide);
    coloredRectangle(Color(0xff00ffffu), {10, 10}, {300, 0}, comp)
        ->setAttr("blendMode", Var(int(SkBlendMode::kMultiply)));

    const std::vector<Element> elements = frame(false);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().name, "svg");
    EXPECT_EQ(elements.front().attributes.at("width"), "960");
    EXPECT_EQ(elements.front().attributes.at("height"), "540");

    struct Case {
        const char* name;
        const char* fill;
        Box box;
    };
    const Case cases[] = {
        {"the centre lands in the middle", "rgb(255,0,0)", {477.5, 267.5, 482.5, 272.5}},
        {"y = 100 lands 50 above the middle", "rgb(0,255,0)", {475, 217.5, 485, 222.5}},
        {"the child of a guide", "rgb(255,255,0)", {377.5, 277.5, 382.5, 282.5}},
        {"a multiplying shape, as a normal one", "rgb(0,255,255)", {627.5, 267.5, 632.5, 272.5}},
        {"the background", "rgb(32,32,32)", {0, 0, 960, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<const Element*> paths = pathsFilled(elements, c.fill);
        ASSERT_EQ(paths.size(), 1u);
        expectBox(boundsOf(*paths.front()), c.box);
    }
    EXPECT_TRUE(pathsFilled(elements, "rgb(0,0,255)").empty()) << "the guide itself";
    for (const Element& element : elements)
        EXPECT_EQ(element.attributes.count("style"), 0u) << "no blend mode is written";
}

TEST_F(SVGExportTest, SkippingFrameGeometryLeavesTheBackgroundOutButNotTheLayers) {
    coloredRectangle(Color(0xffff0000u), {10, 10}, {0, 0}, comp);
    const std::vector<Element> elements = frame(true);
    EXPECT_TRUE(pathsFilled(elements, "rgb(32,32,32)").empty());
    EXPECT_EQ(pathsFilled(elements, "rgb(255,0,0)").size(), 1u);
}

TEST_F(SVGExportTest, ALayerIsFramedOnItsBoundsEvenBeforeItWasEverDrawn) {
    TestRectangle* layer = coloredRectangle(Color(0xff0000ffu), {30, 40}, {25, 40}, nullptr);
    const std::vector<Element> elements = parseSvg(orrery::nodeToSVG(*layer));
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().attributes.at("width"), "30");
    EXPECT_EQ(elements.front().attributes.at("height"), "40");
    const std::vector<const Element*> paths = pathsFilled(elements, "rgb(0,0,255)");
    ASSERT_EQ(paths.size(), 1u);
    expectBox(boundsOf(*paths.front()), {0, 0, 30, 40});
}

TEST_F(SVGExportTest, AFileThatCannotBeOpenedIsLoggedAndNothingIsWritten) {
    const std::string path = ::testing::TempDir() + "/no such folder/frame.svg";
    orrery::test::LogCapture log;
    orrery::generateSVG(*comp, path, {1920, 1080}, 0.5, false);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.contains(spdlog::level::err, "Could not open " + path + " to write SVG."));
}

} // namespace
