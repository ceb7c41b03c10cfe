#include "core/values/VarHandler.h"

bool VarHandler::convertTo(const Var&, void*, const std::type_info&) const {
    return false;
}

bool VarHandler::convertFrom(Var&, const void*, const std::type_info&) const {
    return false;
}

bool VarHandler::canConvert(const std::type_info&) const {
    return false;
}

size_t VarHandler::childCount(const Var&) const {
    return 0;
}

std::string VarHandler::childType(size_t) const {
    return {};
}

const std::string VarHandler::nameOfChild(size_t) const {
    return {};
}

void VarHandler::insertChild(Var&, size_t) const {}

void VarHandler::removeChild(Var&, size_t) const {}

void VarHandler::childToParent(Var&, Var&, size_t) const {}

void VarHandler::parentToChild(const Var&, Var&, size_t) const {}
