#pragma once

#include <string>

// A file to import as an asset, with whether it is a sequence of images.
struct AssetImportInfo {
    std::string path;
    bool isSequence = false;

    bool operator==(const AssetImportInfo&) const = default;
};
