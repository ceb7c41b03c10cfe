#include "core/util/NamedPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace orrery::named_paths {

namespace {

std::string forwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

} // namespace

std::string encode(const std::map<std::string, std::string>& roots, std::string path, std::string base,
                   std::string baseName) {
    if (path.empty())
        return {};
    const std::string p = forwardSlashes(std::move(path));
    std::vector<std::pair<std::string, std::string>> byDepth(roots.begin(), roots.end());
    // A deeper root wins over a shallower one that contains it.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (const auto& [name, directory] : byDepth) {
        const std::string r = forwardSlashes(directory);
        if (r.size() < p.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/')
            return "@" + name + p.substr(r.size());
    }
    return encodeRelative(p, std::move(base), std::move(baseName));
}

std::string encodeRelative(std::string path, std::string base, std::string baseName) {
    if (path.empty())
        return {};
    std::string a = forwardSlashes(std::move(path));
    if (base.empty())
        return a;
    if (a == base)
        return "@" + baseName;
    std::error_code error;
    const std::filesystem::path relative = std::filesystem::relative(a, base, error);
    if (error || relative.empty())
        return a;
    return "@" + baseName + "/" + relative.string();
}

std::optional<std::string> decode(const std::map<std::string, std::string>& roots, std::string text) {
    if (text.empty() || text.front() != '@')
        return text;
    const std::string p = forwardSlashes(std::move(text));
    const std::size_t slash = p.find('/');
    const std::string name = p.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    const auto root = roots.find(name);
    if (root == roots.end())
        return std::nullopt;
    if (slash == std::string::npos)
        return root->second;
    return root->second + p.substr(slash);
}

} // namespace orrery::named_paths
