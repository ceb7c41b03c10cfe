#pragma once

#include <string>
#include <vector>

namespace orrery::test {

// What a run of the real orrery-cli printed (standard output and error together) and its exit code.
struct CliRun {
    int exitCode = -1;
    std::string output;
    // The printed lines that carry the level, e.g. "warning" or "error".
    std::vector<std::string> linesAt(const std::string& level) const;
};

// Runs the built orrery-cli with the arguments in the test's environment, reading standard input from
// the text.
CliRun runCli(const std::vector<std::string>& args, const std::string& input = {});

} // namespace orrery::test
