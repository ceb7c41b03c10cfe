#include "core/util/FileText.h"

#include "core/util/NativeStrings.h"

#include <fstream>
#include <sstream>

namespace orrery {

namespace {

std::optional<std::string> readWhole(const std::string& path, std::ios::openmode mode) {
    std::ifstream stream(to_native(path), std::ios::in | mode);
    if (!stream.is_open())
        return std::nullopt;
    // read() turns a failing read (such as of a folder) into the bad state instead of throwing.
    std::string content;
    char buffer[1 << 16];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        content.append(buffer, std::size_t(stream.gcount()));
    if (stream.bad())
        return std::nullopt;
    return content;
}

} // namespace

std::optional<std::string> textFromFile(const std::string& path) {
    return readWhole(path, std::ios::openmode{});
}

std::optional<std::string> textFromBinaryFile(const std::string& path) {
    return readWhole(path, std::ios::binary);
}

std::string stringFromStream(std::istream& stream) {
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

} // namespace orrery
