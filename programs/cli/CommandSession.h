#pragma once

#include <memory>

class NodeRegistry;
class OrreryCLI;

namespace orrery {
class GPUSupport;
}

// What a command that needs a scene runs on, made in this order and released in the reverse: GPU
// support (when the command may draw on the GPU), the node definitions of the run and the application
// object, with the engine's event-queue handler installed, since no event loop runs. The scene's graph
// is shut down before the application object goes.
class CommandSession {
public:
    // A GPU that cannot start is reported once, as a warning: rendering goes on on the CPU.
    explicit CommandSession(bool startGpu);
    ~CommandSession();
    CommandSession(const CommandSession&) = delete;
    CommandSession& operator=(const CommandSession&) = delete;

    OrreryCLI* app() const { return app_.get(); }

private:
    std::unique_ptr<orrery::GPUSupport> gpu_;
    std::unique_ptr<NodeRegistry> registry_;
    std::unique_ptr<OrreryCLI> app_;
};
