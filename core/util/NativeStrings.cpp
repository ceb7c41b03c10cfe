#include "core/util/NativeStrings.h"

std::string to_native(const std::string& text) {
    return text;
}

std::string from_native(const std::string& text) {
    return text;
}

std::vector<std::string> getCommandLineArgs(int argc, char** argv) {
    std::vector<std::string> args;
    if (!argv)
        return args;
    for (int i = 0; i < argc; ++i)
        if (argv[i])
            args.emplace_back(argv[i]);
    return args;
}
