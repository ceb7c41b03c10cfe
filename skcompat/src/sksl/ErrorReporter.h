#pragma once

#include "src/sksl/Position.h"

#include <string>
#include <string_view>
#include <vector>

namespace skc::sksl {

// Collects compile errors in skia's text form: "error: LINE: message", the source line and a caret
// line under the offending range, and a closing "N error(s)" count.
class ErrorReporter {
public:
    explicit ErrorReporter(std::string_view source) : fSource(source) {}

    void error(Position position, std::string_view message);

    // Errors found now but reported later (skia checks return statements once their function is
    // read): while a sink is set, errors go to it.
    struct Held {
        Position position;
        std::string message;
    };
    void holdIn(std::vector<Held>* sink) { fSink = sink; }
    void report(const std::vector<Held>& held);

    int errorCount() const { return fCount; }
    // Every error so far with the count line; empty when there are none.
    std::string text() const;

private:
    void appendSourceLine(Position position);

    std::string_view fSource;
    std::string fErrors;
    int fCount = 0;
    std::vector<Held>* fSink = nullptr;
};

} // namespace skc::sksl
