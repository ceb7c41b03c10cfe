#include "programs/cli/Formatter.h"

#include <CLI/CLI.hpp>

#include <sstream>

std::string Formatter::make_group(std::string, bool is_positional,
                                  std::vector<const CLI::Option*> opts) const {
    std::stringstream out;
    out << "\n";
    for (const CLI::Option* opt : opts)
        out << make_option(opt, is_positional);
    return out.str();
}

std::string Formatter::make_expanded(const CLI::App* sub) const {
    std::stringstream out;
    if (sub->get_name().empty())
        out << "[" << sub->get_group() << "]\n";
    else
        out << sub->get_name() << "\n";
    out << make_description(sub);
    out << make_positionals(sub);
    out << make_groups(sub, CLI::AppFormatMode::Sub);
    out << make_subcommands(sub, CLI::AppFormatMode::Sub);
    std::string text = CLI::detail::find_and_replace(out.str(), "\n\n", "\n");
    text = text.substr(0, text.size() - 1);
    return CLI::detail::find_and_replace(text, "\n", "\n  ") + "\n";
}
