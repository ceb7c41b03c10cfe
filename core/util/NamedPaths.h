#pragma once

#include <map>
#include <optional>
#include <string>

// File paths stored relative to named folders, so that a project finds its assets after it moves:
// "@name/rest" for a path under the root "name", "@name" for the root itself.
namespace orrery::named_paths {

// The path under the deepest root that holds it ("@root/rest", forward slashes), otherwise
// encodeRelative to the base.
std::string encode(const std::map<std::string, std::string>& roots, std::string path, std::string base,
                   std::string baseName);

// "@baseName" for the base itself, "@baseName/relative" where a relative path from the base exists
// (it may climb with ".."), otherwise the path with forward slashes.
std::string encodeRelative(std::string path, std::string base, std::string baseName);

// The path an encoded text stands for: the root's folder followed by the rest, as text. Nothing is
// normalised, so the result may climb out of the root ("@root/../x"): it is not confined to it.
// Texts without "@" come back unchanged; no value when the root is not in the map.
std::optional<std::string> decode(const std::map<std::string, std::string>& roots, std::string text);

} // namespace orrery::named_paths
