#include "core/script/JSError.h"
#include "tests/core/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::test::LogLine;
using spdlog::level::level_enum;

class ConsoleTest : public orrery::test::ScriptTest {};

TEST_F(ConsoleTest, WritesEachCallAsOneLogLineAtTheMethodsLevel) {
    struct Case {
        std::string script;
        level_enum level;
        std::string text;
    };
    const Case cases[] = {
        {"console.log()", spdlog::level::info, "JavaScript: "},
        {"console.log(1, 'a', true)", spdlog::level::info, "JavaScript: 1 a true"},
        {"console.info(1.5, null, undefined)", spdlog::level::info, "JavaScript: 1.5 null undefined"},
        {"console.warn([1, [2, 3]], {})", spdlog::level::warn, "JavaScript: 1,2,3 [object Object]"},
        {"console.error(Symbol('tag'))", spdlog::level::err, "JavaScript: tag"},
        {"console.debug('x', Object.create(null), 'y')", spdlog::level::debug, "JavaScript: x [Object] y"},
        {"console.log({toString() { throw 1; }}, 2)", spdlog::level::info, "JavaScript: [Object] 2"},
        {"console.log('\u00e9t\u00e9')", spdlog::level::info, "JavaScript: \u00e9t\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        log.clear();
        run(c.script);
        const std::vector<LogLine> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].text, c.text);
    }
}

TEST_F(ConsoleTest, OtherConsoleMethodsStaySilent) {
    EXPECT_EQ(text(run("console.time('a'); console.timeEnd('a'); console.table([1]); console.count(); 7")),
              "7");
    EXPECT_TRUE(log.lines().empty());
}

class ScriptErrorTest : public orrery::test::ScriptTest {
protected:
    // Compiles with the resource name "test.js" and runs; reports through checkResult.
    orrery::JSError check(const std::string& source, bool detailed = true) {
        v8::TryCatch tryCatch(isolate);
        v8::ScriptOrigin origin(isolate, string("test.js"));
        v8::Local<v8::Script> script = v8::Script::Compile(context, string(source), &origin).ToLocalChecked();
        return orrery::checkResult(isolate, script->Run(context), tryCatch, detailed);
    }
};

TEST_F(ScriptErrorTest, CheckResultReportsFailuresWithSourceAndMarker) {
    EXPECT_TRUE(check("1 + 1").ok);
    EXPECT_TRUE(log.lines().empty());

    orrery::JSError error = check("var a = 1;\nvar b = missing + 1;");
    EXPECT_FALSE(error.ok);
    EXPECT_EQ(error.message, "ReferenceError: missing is not defined\n    at test.js:2:9");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::err);
    EXPECT_EQ(log.lines()[0].text, error.message);
    EXPECT_EQ(log.lines()[1].level, spdlog::level::err);
    EXPECT_EQ(log.lines()[1].text, "JavaScript Error: test.js:2: ReferenceError: missing is not defined:<br>"
                                   "var b = missing + 1;<br>--------^");

    log.clear();
    error = check("throw 'plain';");
    EXPECT_FALSE(error.ok);
    EXPECT_EQ(error.message, "");
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"JavaScript Error: test.js:1: plain:<br>throw 'plain';<br>^"});

    log.clear();
    error = check("missing", false);
    EXPECT_FALSE(error.ok);
    EXPECT_EQ(error.message, "");
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{
                  "JavaScript: Errors detected in an encrypted script, please contact the script author."});
}

TEST_F(ScriptErrorTest, RedeclaredLetCarriesTheVarHint) {
    EXPECT_TRUE(check("let total = 1;").ok);
    log.clear();
    EXPECT_FALSE(check("let total = 2;").ok);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "SyntaxError: Identifier 'total' has already been declared");
    EXPECT_EQ(log.lines()[1].text,
              "JavaScript Error: test.js:1: SyntaxError: Identifier 'total' has already been declared: each "
              "expression has a single (unique to the layer) global context across time, please use `var` "
              "instead of `let` or avoid the use of `let` at the global level.<br>let total = 2;<br>^");
}

TEST_F(ScriptErrorTest, ReportExceptionDescribesWhatWasCaught) {
    v8::TryCatch tryCatch(isolate);
    v8::ScriptOrigin origin(isolate, string("bad.js"));
    EXPECT_TRUE(v8::Script::Compile(context, string("var x = ;"), &origin).IsEmpty());
    const orrery::JSError error = orrery::reportException(isolate, &tryCatch);
    EXPECT_FALSE(error.ok);
    EXPECT_EQ(error.message, "SyntaxError: Unexpected token ';'");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "JavaScript Error: bad.js:1: SyntaxError: Unexpected token ';':<br>var x = ;<br>"
                  "--------^",
                  error.message}));

    log.clear();
    v8::TryCatch empty(isolate);
    const orrery::JSError nothing = orrery::reportException(isolate, &empty);
    EXPECT_EQ(nothing.message, "Compile Failure due to a syntax error. V8 Provided no further information.");
    EXPECT_EQ(log.texts(), std::vector<std::string>{nothing.message});
}

} // namespace
