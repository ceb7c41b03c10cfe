#include "core/script/ScriptValues.h"
#include "core/script/MeshConversion.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <v8-object.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// JSON.stringify of each expression as Node.js writes it: "undefined" where it gives undefined, empty
// where it throws.
std::vector<std::string> nodeJsonTexts(const std::vector<std::string>& expressions) {
    char name[] = "/tmp/jsontext-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return {};
    close(fd);
    std::ofstream(name)
        << "const expressions = " << nlohmann::json(expressions).dump() << ";\n"
        << "console.log(JSON.stringify(expressions.map(e => {\n"
        << "  try { const text = JSON.stringify((0, eval)('(' + e + ')'));\n"
        << "        return text === undefined ? 'undefined' : text; } catch (error) { return ''; }\n"
        << "})));\n";
    std::string output;
    if (FILE* pipe = popen((std::string("node ") + name).c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    std::remove(name);
    const nlohmann::json parsed = nlohmann::json::parse(output, nullptr, false);
    return parsed.is_array() ? parsed.get<std::vector<std::string>>() : std::vector<std::string>{};
}

class ScriptValuesTest : public orrery::test::ScriptTest {};

TEST_F(ScriptValuesTest, JsonTextIsWhatJavaScriptWrites) {
    const std::vector<std::string> expressions = {
        "{a: 1}",
        "{b: 2, a: [1, {c: 3}], d: undefined}",
        "[1, 'x', null, undefined, () => 1]",
        "'\\u00e9\\n\"q\"\\u2028\\ud800'",
        "[1e21, -0, NaN, Infinity, 1 / 3, 0.1 + 0.2]",
        "new Date(0)",
        "{toJSON() { return 5; }}",
        "{toJSON() { throw 1; }}",
        "new Map([[1, 2]])",
        "Symbol('s')",
        "undefined",
        "function() {}",
        "10n",
        "(() => { const o = {}; o.self = o; return o; })()",
    };
    const std::vector<std::string> expected = nodeJsonTexts(expressions);
    ASSERT_EQ(expected.size(), expressions.size()) << "Node.js did not answer";
    for (size_t i = 0; i < expressions.size(); ++i) {
        SCOPED_TRACE(expressions[i]);
        EXPECT_EQ(orrery::v8ToJsonString(isolate, run("(" + expressions[i] + ")")), expected[i]);
    }
    EXPECT_EQ(orrery::v8ToJsonString(isolate, v8::Local<v8::Value>()), "");
}

TEST_F(ScriptValuesTest, PublishedValuesArePlainObjects) {
    orrery::setGlobalVariable(Color(0x80ff0010u), "colour", isolate, context);
    orrery::setGlobalVariable(num2<double>{1.5, -2}, "point", isolate, context);
    orrery::setGlobalVariable(num3<double>{1, 2, 3}, "point3", isolate, context);
    orrery::setGlobalVariable(num2<int>{-4, 5}, "cell", isolate, context);
    EXPECT_EQ(text(run("JSON.stringify([colour, point, point3, cell])")),
              "[{\"a\":128,\"b\":16,\"g\":0,\"r\":255},{\"x\":1.5,\"y\":-2},{\"x\":1,\"y\":2,\"z\":3},{\"x\":"
              "-4,\"y\":5}]");

    v8::Local<v8::Object> object = run("var made = {kept: {other: 1}}; made").As<v8::Object>();
    orrery::setNestedNumber(isolate, object, "position", "x", 0.1);
    orrery::setNestedNumber(isolate, object, "position", "y", 2.0);
    orrery::setNestedNumber(isolate, object, "kept", "z", 3.0);
    orrery::setNestedInteger(isolate, object, "color", "r", 300);
    EXPECT_EQ(text(run("[made.position.x === Math.fround(0.1), made.position.x !== 0.1, made.position.y, "
                       "made.kept.other, made.kept.z, made.color.r].join()")),
              "true,true,2,1,3,300");
}

TEST_F(ScriptValuesTest, JsonTextBecomesAScriptValueWithoutThrowing) {
    const std::string valid = "{\"a\": [1, 2]}";
    v8::Local<v8::Value> parsed = orrery::jsonStringToV8(isolate, valid.data(), valid.size());
    ASSERT_TRUE(parsed->IsObject());
    EXPECT_EQ(orrery::v8ToJsonString(isolate, parsed), "{\"a\":[1,2]}");
    const std::string truncated = "{\"a\": [1,";
    v8::Local<v8::Value> error = orrery::jsonStringToV8(isolate, truncated.data(), truncated.size());
    ASSERT_TRUE(error->IsNativeError());
    EXPECT_EQ(text(error), "SyntaxError: Unexpected end of JSON input");
    EXPECT_TRUE(orrery::jsonStringToV8(isolate, "", 0).IsEmpty());
}

} // namespace
