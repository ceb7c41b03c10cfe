#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orrery {

// Writes the bytes to a temporary file beside path and renames it over path once every byte is
// written and the file closed, so a reader sees either the old file or the whole new one. A symbolic
// link stays: the file it leads to is replaced. False when the temporary file cannot be made, written
// or closed (a full disk) or the rename fails; the old file (if any) is then unchanged.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Replaces a whole folder: fill writes the new content into an empty temporary folder beside
// directory; only when it returns true does that folder take directory's place (the old folder and
// what it held go). When fill fails or the swap cannot be made, the temporary folder is removed and
// directory is left as it was. The parent of directory must exist.
bool writeDirectoryAtomically(const std::string& directory,
                              const std::function<bool(const std::string& staging)>& fill);

} // namespace orrery
