#pragma once

#include "applayer/analytics/NullAnalytics.h"
#include "applayer/app/DesktopApp.h"
#include "bench/support/ShippedNodeTypes.h"
#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace orrery::bench {

// The application object as a program builds it, with per-user folders of its own in a temporary
// folder and the shipped node definitions; one per process, shared by the benchmarks.
class BenchApp {
public:
    BenchApp() {
        char pattern[] = "/tmp/orrery-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = root_ / name;
            std::filesystem::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
        orrery::bench::loadShippedNodeTypes(registry_);
        app = std::make_unique<DesktopApp>(std::make_unique<orrery::NullAnalytics>());
    }
    ~BenchApp() {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    const std::filesystem::path& root() const { return root_; }

    std::unique_ptr<DesktopApp> app;

private:
    std::filesystem::path root_;
    NodeRegistry registry_;
};

inline BenchApp& sharedApp() {
    static BenchApp shared;
    return shared;
}

} // namespace orrery::bench
