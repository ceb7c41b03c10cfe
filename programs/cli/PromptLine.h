#pragma once

#include <v8-forward.h>

#include <string>

// Compiles and runs one line of the prompt in its context. A compile failure is logged as a warning, a
// failure while running by the engine's report; the value of the line is not printed.
void runPromptLine(v8::Local<v8::Context> context, const std::string& line);
