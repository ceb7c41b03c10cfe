#include "tests/programs/cli/CliProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orrery::test {

std::vector<std::string> CliRun::linesAt(const std::string& level) const {
    std::vector<std::string> lines;
    std::istringstream text(output);
    const std::string marker = " " + level + " ";
    for (std::string line; std::getline(text, line);) {
        if (line.find(marker) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

CliRun runCli(const std::vector<std::string>& args, const std::string& input) {
    CliRun run;
    FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    int out[2];
    if (!in || ::pipe(out) != 0) {
        ADD_FAILURE() << "cannot set up the program's input and output";
        return run;
    }
    std::vector<std::string> argv{ORRERY_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::fileno(in), 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(n));
    ::close(out[0]);
    std::fclose(in);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace orrery::test
