#include "core/graph/Command.h"

#include "core/util/CamelCase.h"

#include <fmt/format.h>

Command::~Command() = default;

void Command::execute() {}

std::string Command::describe() const {
    return fmt::format("({})", camelCaseToNatural(name()));
}

void Command::onUndo() {}

void Command::onRedo() {
    execute();
}

bool Command::merge(Command*) {
    return false;
}

bool Command::canMergeWith(const Command*) const {
    return false;
}
