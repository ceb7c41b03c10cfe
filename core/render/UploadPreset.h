#pragma once

#include <string>
#include <utility>
#include <vector>

// One destination that rendered files can be uploaded to over HTTP.
struct UploadPreset {
    std::string name;
    std::string baseUrl;
    // The path on the service that receives the upload ("/upload").
    std::string path;
    // Extra request headers, in the sorted order of their names.
    std::vector<std::pair<std::string, std::string>> headers;
    // Type 0 is basic, 1 a bearer token; the token is held decrypted.
    std::pair<int, std::string> authentication{0, ""};
    bool automaticMimeTypeDetection = true;
    std::string mimeType;
    bool isPrivate = false;
    // A version-4 UUID by which render items refer to the preset.
    std::string uuid;
};
