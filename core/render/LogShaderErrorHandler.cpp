#include "core/render/LogShaderErrorHandler.h"

#include <spdlog/spdlog.h>

void LogShaderErrorHandler::compileError(const char* shader, const char* errors) {
    spdlog::debug("Errors when compiling shader '{}':  {}", shader, errors);
}

LogShaderErrorHandler* LogShaderErrorHandler::instance() {
    // Never freed: GPU contexts may still hold it while the process ends.
    static LogShaderErrorHandler* const handler = new LogShaderErrorHandler;
    return handler;
}
