#include "programs/cli/CommandSession.h"

#include "api/CallbackManager.h"
#include "api/script/JSExtendedApi.h"
#include "applayer/render/script/RenderScript.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeRegistry.h"
#include "core/render/GPUSupport.h"
#include "core/scene/Scene.h"
#include "core/util/EventQueue.h"
#include "programs/cli/OrreryCLI.h"

#include <QCoreApplication>

#include <spdlog/spdlog.h>

CommandSession::CommandSession(bool startGpu) {
    if (startGpu) {
        gpu_ = std::make_unique<orrery::GPUSupport>(true);
        if (!gpu_->initialised())
            spdlog::warn("GPU backend unavailable ({}); rendering on the CPU.", gpu_->failure());
    }
    registry_ = std::make_unique<NodeRegistry>();
    app_ = std::make_unique<OrreryCLI>();
    // Render scripts stored in the scene reach the application through "api", as the prompt's lines do.
    orrery::setRenderScriptModule(
        [](v8::Isolate* isolate, Api* api) { return std::make_shared<orrery::JSExtendedApi>(isolate, api); });
    orrery::setEventQueueHandler([hub = app_->callbackManager()] {
        QCoreApplication::processEvents();
        hub->runFinishedFutureTasks();
    });
}

CommandSession::~CommandSession() {
    orrery::setRenderScriptModule({});
    app_->scene()->graph()->shutdown();
    app_.reset();
    registry_.reset();
    gpu_.reset();
}
