#include "tests/core/nodes/distributions/DistributionTestSupport.h"

namespace orrery::test {
namespace {

using DistributionAttributeIds = DistributionTest;

// Each distribution, layout and chart class looks its ids up once per process on its first evaluation, which
// a missing attribute reports; every test runs in a process of its own, so this evaluation is the first.
TEST_F(DistributionAttributeIds, EveryAttributeReadIsDefined) {
    NodeBase* shape = rectangle(10, 10);
    const struct {
        const char* type;
        const char* input;
    } cases[] = {
        {"circleDistribution", nullptr},
        {"epicycloid", nullptr},
        {"epitrochoid", nullptr},
        {"roseDistribution", nullptr},
        {"fibonacciDistribution", nullptr},
        {"gridDistribution", nullptr},
        {"linearDistribution", nullptr},
        {"pointDistribution", nullptr},
        {"customDistribution", nullptr},
        {"randomDistribution", nullptr},
        {"pathDistribution", "inputShape"},
        {"sortDistribution", "input"},
        {"shuffleDistribution", "input"},
        {"horizontalLayout", nullptr},
        {"verticalLayout", nullptr},
        {"gridLayout", nullptr},
        {"shapePointDistribution", "inputShape"},
        {"shapeEdgeDistribution", "inputShape"},
        {"transformDistribution", "inputShape"},
        {"layoutShape", nullptr},
        {"chartShape", nullptr},
        {"pieChart", nullptr},
        {"barChart", nullptr},
        {"lineChart", nullptr},
    };
    NodeBase* circle = add("circleDistribution");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NodeBase* node = add(c.type);
        if (c.input)
            connect(std::string(c.type).find("Distribution") != std::string::npos &&
                            std::string(c.input) == "inputShape"
                        ? shape
                        : circle,
                    "id", node, c.input);
        node->getAttr(node->getNodeAttribute("out") ? "out" : "polyMesh");
        if (std::string(c.type) == "sortDistribution") {
            node->setAttr("mode", Var(short(3)));
            node->getAttr("out");
        }
    }
    for (const std::string& line : log.texts())
        EXPECT_EQ(line.find("doesn't exist"), std::string::npos) << line;
}

} // namespace
} // namespace orrery::test
