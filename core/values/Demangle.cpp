#include "core/values/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

// The library spells std::string out in full; messages use the name people write.
void shortenStringName(std::string& text) {
    static const std::string longName = "std::__cxx11::basic_string<char, std::char_traits<char>, "
                                        "std::allocator<char> >";
    static const std::string shortName = "std::string";
    for (size_t at = text.find(longName); at != std::string::npos; at = text.find(longName, at)) {
        text.replace(at, longName.size(), shortName);
        at += shortName.size();
    }
}

} // namespace

std::string demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    std::string text = status == 0 && readable ? readable.get() : name;
    shortenStringName(text);
    return text;
}
