#include "tests/support/SkRef.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace orrery::test {

nlohmann::json skref(const nlohmann::json& queries) {
    namespace fs = std::filesystem;
    char name[] = "/tmp/skref-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        ADD_FAILURE() << "skref: cannot create a query file";
        return nlohmann::json::array();
    }
    close(fd);
    {
        std::ofstream out(name);
        out << nlohmann::json{{"queries", queries}}.dump();
    }
    const std::string script = std::string(ORRERY_SOURCE_DIR) + "/tools/skref/skref.js";
    const std::string command = "node '" + script + "' '" + name + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        const int status = pclose(pipe);
        if (status != 0)
            ADD_FAILURE() << "skref exited with status " << status;
    } else {
        ADD_FAILURE() << "skref: cannot start node";
    }
    fs::remove(name);
    const auto parsed = nlohmann::json::parse(output, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("results")) {
        ADD_FAILURE() << "skref: unreadable answer: " << output.substr(0, 200);
        return nlohmann::json::array();
    }
    return parsed["results"];
}

} // namespace orrery::test
