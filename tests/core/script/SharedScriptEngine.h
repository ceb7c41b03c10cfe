#pragma once

namespace orrery {
class JSEngine;
}

namespace orrery::test {

// V8 can be set up once per process: every test shares one engine, made on first use and destroyed
// when the tests end. Its main isolate is entered.
void ensureScriptEngine();
JSEngine& scriptEngine();

} // namespace orrery::test
