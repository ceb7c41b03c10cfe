#pragma once

#include <iosfwd>
#include <string>

class Api;

// The script prompt: runs each line read from the input as JavaScript in one context, holding the
// application's script modules, until the input ends or a line reads "exit" or "quit".
void runPrompt(Api* api, std::istream& input);
