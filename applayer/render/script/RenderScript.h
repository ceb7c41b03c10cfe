#pragma once

#include <v8-forward.h>

#include <functional>
#include <memory>
#include <string>

class Api;

namespace orrery {

class JSExtendedApi;

// Runs a render script stored in the scene (a render-queue item's set-up script, a render's pre- or
// post-render script) to its end, in an isolate of its own bounded by the engine's script limits and a
// fresh context holding the script module and the global "render", whose "renderQueueItem" is the id of
// the item the render is for (null without one). False when the script did not compile, threw, was
// stopped or was refused a call, each reported in the log; also when the program runs no script engine.
bool runRenderScript(Api* api, const std::string& script, const std::string& renderQueueItem);

// Makes the application's script module for a render script's isolate, installed as "api" beside the
// engine's own; unset, scripts get the engine's module alone.
using RenderScriptModule = std::function<std::shared_ptr<JSExtendedApi>(v8::Isolate*, Api*)>;
void setRenderScriptModule(RenderScriptModule make);

} // namespace orrery
