#pragma once

#include "core/nodes/IShaderProvider.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class Api;
class QFileSystemWatcher;

namespace orrery {

// Compiles the noise programs among the application's assets on first use and keeps them; when a program
// file changes, the nodes of the registered types are marked dirty and the program is compiled again.
class ShaderProvider : public IShaderProvider {
public:
    explicit ShaderProvider(Api* api);
    ~ShaderProvider() override;

    sk_sp<SkRuntimeEffect> getShader(ShaderType type) override;
    void registerNodeTypeDependency(const std::string& nodeType) override;
    // The reaction to a change of the file at the path: the watcher calls it.
    void markAsDirty(const std::string& path);

private:
    // Null, with the cache untouched, for a file that is missing or empty; a program that does not
    // compile logs and empties its cache entry.
    sk_sp<SkRuntimeEffect> loadShaderFromDisk(ShaderType type);

    std::vector<sk_sp<SkRuntimeEffect>> effects_;
    std::unordered_set<std::string> nodeTypes_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    Api* api_;
};

} // namespace orrery
