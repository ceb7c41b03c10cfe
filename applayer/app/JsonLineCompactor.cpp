#include "applayer/app/JsonLineCompactor.h"

#include <cctype>
#include <ostream>
#include <utility>

namespace {

// The closer of a group that the line opens, or -1.
int closerOpenedBy(const std::string& line) {
    if (line.empty())
        return -1;
    if (line.back() == '{')
        return '}';
    if (line.back() == '[')
        return ']';
    return -1;
}

} // namespace

std::vector<std::string> JsonLineCompactor::addLine(std::string line) {
    const int opens = closerOpenedBy(line);
    if (closer == -1) {
        if (opens != -1) {
            head = std::move(line);
            closer = opens;
        } else {
            pending.push_back(std::move(line));
        }
        return {};
    }
    if (opens != -1) {
        // The open group holds another: it is not innermost and stays as it was written.
        std::vector<std::string> out = flush();
        head = std::move(line);
        closer = opens;
        return out;
    }
    const std::string trimmed = trimLeft(line);
    if (!trimmed.empty() && trimmed.front() == closer) {
        std::vector<std::string> out = collapseGroup();
        out.back() += " " + trimmed;
        closer = -1;
        return out;
    }
    members.push_back(std::move(line));
    return {};
}

std::vector<std::string> JsonLineCompactor::finish() {
    closer = -1;
    return flush();
}

std::vector<std::string> JsonLineCompactor::flush() {
    std::vector<std::string> out = std::move(pending);
    if (!head.empty())
        out.push_back(std::move(head));
    for (std::string& member : members)
        out.push_back(std::move(member));
    pending.clear();
    head.clear();
    members.clear();
    return out;
}

std::vector<std::string> JsonLineCompactor::collapseGroup() {
    std::vector<std::string> out = std::move(pending);
    std::string joined = std::move(head);
    for (const std::string& member : members)
        joined += " " + trimLeft(member);
    out.push_back(std::move(joined));
    pending.clear();
    head.clear();
    members.clear();
    return out;
}

void JsonLineCompactor::writeLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out << line << std::endl;
}

std::string JsonLineCompactor::trimLeft(const std::string& line) {
    size_t first = 0;
    while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first])))
        ++first;
    return line.substr(first);
}
