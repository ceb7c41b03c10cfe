#pragma once

#include <string>
#include <typeinfo>

// The readable form of a std::type_info name ("int", "std::string", "num2<double>").
std::string demangle(const char* name);

template <typename T> std::string demangledTypeName() {
    return demangle(typeid(T).name());
}
