#pragma once

// The forward header of CLI11 2.1 uses std::function without including it.
#include <functional>

#include <CLI/FormatterFwd.hpp>

#include <string>
#include <vector>

// The help layout of orrery-cli: option lists without their "Options:" title, and option groups headed
// by their label in square brackets.
class Formatter : public CLI::Formatter {
public:
    std::string make_group(std::string group, bool is_positional,
                           std::vector<const CLI::Option*> opts) const override;
    std::string make_expanded(const CLI::App* sub) const override;
};
