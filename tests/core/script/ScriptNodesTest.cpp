#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/script/ScriptLimits.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "tests/core/script/ScriptNodeSupport.h"

#include <gtest/gtest.h>
#include <v8-isolate.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using orrery::test::LogLine;

class ScriptNodesTest : public orrery::test::ScriptNodeTest {
protected:
    // "out" takes the type of what it is connected to; unconnected, these tests read it as a number.
    ScriptNodesTest() { javaScriptOutputOfType("double"); }

    // The shipped definitions with the "out" of "javaScript" of another value type.
    void javaScriptOutputOfType(const std::string& type) {
        loadDefinitions([&type](nlohmann::json& definitions) {
            for (nlohmann::json& definition : definitions) {
                if (definition["nodeType"] == "javaScript")
                    definition["attributes"]["out"]["type"] = type;
            }
        });
    }

    NodeBase* javaScript(const std::string& expression) {
        NodeBase* node = add("javaScript");
        node->setAttr("expression", Var(expression));
        return node;
    }

    Var out(NodeBase* node) { return pull(node->getNodeAttribute("out")); }
};

TEST_F(ScriptNodesTest, JSMathEvaluatesItsExpressionOverTheNumbersOfItsList) {
    struct Case {
        std::vector<double> numbers;
        std::string expression;
        double out;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {{2, 3}, "n0 * n1", 6, {}},
        {{2, 3}, "n0 *", 0, {"Script compilation failed: SyntaxError: Unexpected end of input"}},
        {{}, "n0", 0, {"JavaScript Error: ReferenceError: n0 is not defined."}},
        {{1.5}, "'2' + n0", 21.5, {}},
        {{1}, "({})", NAN, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        NodeBase* node = add("jsmath");
        Attribute* array = node->getNodeAttribute("array");
        for (size_t i = 0; i < c.numbers.size(); ++i) {
            array->insertListIndex(int(i));
            array->getChildren()[i]->setValue(Var(c.numbers[i]));
        }
        node->setAttr("expression", Var(c.expression));
        log.clear();
        const Var value = out(node);
        if (std::isnan(c.out))
            EXPECT_TRUE(std::isnan(value.as<double>()));
        else
            EXPECT_EQ(value.as<double>(), c.out);
        EXPECT_EQ(log.texts(), c.log);
    }
}

TEST_F(ScriptNodesTest, JSMathSetUpWithoutACurrentIsolateOutputsZero) {
    v8::Isolate* main = v8::Isolate::GetCurrent();
    main->Exit();
    NodeBase* node = add("jsmath");
    main->Enter();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::err);
    EXPECT_EQ(log.lines()[0].text,
              "jsmath: no script isolate is entered as the node is set up; it outputs 0.");
    node->setAttr("expression", Var(std::string("7")));
    EXPECT_EQ(out(node).as<double>(), 0.0);
}

TEST_F(ScriptNodesTest, DisabledNodesKeepTheirOutput) {
    NodeBase* math = add("jsmath");
    NodeBase* script = javaScript("5");
    math->setAttr("expression", Var(std::string("4")));
    math->setAttr("hidden", Var(true));
    script->setAttr("hidden", Var(true));
    EXPECT_EQ(out(math).as<double>(), 0.0);
    EXPECT_EQ(out(script).as<double>(), 0.0);
}

TEST_F(ScriptNodesTest, JavaScriptStoresItsResultInTheTypeOfItsOutput) {
    struct Case {
        std::string outType;
        std::string expression;
        std::string expected;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"double3", "({x: 1.5, y: 2})", "{\"x\":1.5,\"y\":2.0,\"z\":0.0}", {}},
        {"double3",
         "[1, 2, 3]",
         "{\"x\":0.0,\"y\":0.0,\"z\":0.0}",
         {"Unsupported type, got: color, but needed: double3"}},
        {"string", "0.5", "\"0.5\"", {}},
        {"string", "1e21", "\"1e+21\"", {}},
        {"string", "7", "\"7\"", {}},
        {"string", "true", "\"true\"", {}},
        {"string", "'text'", "\"text\"", {}},
        {"string", "({x: 1, y: 2})", "\"\"", {}},
        {"int", "2.6", "3", {}},
        {"int", "-2.5", "-3", {}},
        {"bool", "0.5", "true", {}},
        {"bool", "0.4", "false", {}},
        {"double", "true", "1.0", {}},
        {"double", "throw 'x'", "0.0", {"JavaScript Error: undefined:1: x:<br>throw 'x'<br>^"}},
        {"double2", "[10, 20]", "{\"x\":10.0,\"y\":20.0}", {}},
        {"int2", "[10, 20]", "{\"x\":0,\"y\":0}", {"Unsupported type, got: double2, but needed: int2"}},
        {"color", "({r: 255, g: 0, b: 0, a: 128})", "{\"a\":128,\"b\":0,\"g\":0,\"r\":255}", {}},
        {"polyMesh", "2.5", "", {"Unsupported type, got: double, but needed: polyMesh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outType + " " + c.expression);
        javaScriptOutputOfType(c.outType);
        NodeBase* node = javaScript(c.expression);
        log.clear();
        const Var value = out(node);
        if (!c.expected.empty())
            EXPECT_EQ(value.handler()->serialize(value).dump(), c.expected);
        EXPECT_EQ(log.texts(), c.log);
    }
}

TEST_F(ScriptNodesTest, JavaScriptReadsItsInputsAndTheEvaluationContext) {
    javaScriptOutputOfType("string");
    NodeBase* node =
        javaScript("[typeof n0, n0, flag, label, colour.r, colour.a, Object.keys(colour).join(''), "
                   "at.x, at.y, typeof at.z, ctx.index, ctx.count].join()");
    addInput(node, "double", Var(2.5));
    addInput(node, "bool", Var(true), "flag");
    addInput(node, "string", Var(std::string("a")), "label");
    addInput(node, "color", Var(Color(0x80ff0000u)), "colour");
    addInput(node, "int2", Var(num2<int>{3, 4}), "at");
    EXPECT_EQ(pull(node->getNodeAttribute("out"), nullptr, 6, 10).as<std::string>(),
              "number,2.5,1,a,255,128,abgr,3,4,undefined,6,10");
    EXPECT_EQ(pull(node->getNodeAttribute("out")).as<std::string>(),
              "number,2.5,1,a,255,128,abgr,3,4,undefined,0,0");
}

TEST_F(ScriptNodesTest, StoredValuesLastFromOneEvaluationToTheNext) {
    javaScriptOutputOfType("string");
    NodeBase* node =
        javaScript("var kept = ctx.loadObject('kept') || {runs: 0}; ctx.saveObject('kept', kept);"
                   "++kept.runs; [kept.runs, ctx.hasObject('kept'), ctx.hasObject('other')].join()");
    Attribute* out = node->getNodeAttribute("out");
    EXPECT_EQ(pull(out).as<std::string>(), "1,true,false");
    EXPECT_EQ(pull(out).as<std::string>(), "2,true,false");
}

TEST_F(ScriptNodesTest, StoredValueFunctionsRefuseBadArguments) {
    javaScriptOutputOfType("string");
    struct Case {
        std::string call;
        std::string thrown;
    };
    const Case cases[] = {
        {"ctx.hasObject(1)", "hasObject: 'name' argument must be a string."},
        {"ctx.saveObject(1, {})", "saveObject: First argument must be a string."},
        {"ctx.saveObject(1, 2)", "saveObject: First argument must be a string."},
        {"ctx.saveObject('a', 2)", "saveObject: Second argument must be an object."},
        {"ctx.saveObject('a')", "saveObject: Second argument must be an object."},
        {"ctx.loadObject()", "loadObject: First argument must be a string."},
        {"ctx.loadObject(new String('a'))", "loadObject: First argument must be a string."},
        {"String(ctx.loadObject('never'))", "no throw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        NodeBase* node = javaScript("(function() { try { " + c.call +
                                    "; return 'no throw'; } catch (e) { return typeof e == "
                                    "'string' ? e : 'not a string'; } })()");
        EXPECT_EQ(out(node).as<std::string>(), c.thrown);
    }
}

TEST_F(ScriptNodesTest, ScriptsThatRunTooLongOrTakeTooMuchMemoryAreStopped) {
    javaScriptOutputOfType("string");
    orrery::setScriptLimits({std::chrono::milliseconds(0), std::size_t(32) << 20});
    NodeBase* loop = javaScript("var seen = (typeof seen == 'undefined' ? 0 : seen) + 1; while (true) {}");
    log.clear();
    EXPECT_EQ(out(loop).as<std::string>(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::err);
    EXPECT_EQ(log.lines()[0].text,
              "JavaScript Error: Script stopped: it ran longer than the time limit of 0 seconds.");
    orrery::setScriptLimits({std::chrono::milliseconds(10000), std::size_t(32) << 20});
    loop->setAttr("expression", Var(std::string("'after ' + seen")));
    EXPECT_EQ(out(loop).as<std::string>(), "after 1");

    NodeBase* hungry = javaScript("var seen = (typeof seen == 'undefined' ? 0 : seen) + 1; var all = [];"
                                  "while (true) all.push(new Array(100000).fill(seen));");
    log.clear();
    EXPECT_EQ(out(hungry).as<std::string>(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "JavaScript Error: Script stopped: it used more memory than the limit of 32 MB.");
    hungry->setAttr("expression", Var(std::string("typeof seen")));
    EXPECT_EQ(out(hungry).as<std::string>(), "undefined");
    EXPECT_TRUE(log.lines().size() == 1u);
}

} // namespace
