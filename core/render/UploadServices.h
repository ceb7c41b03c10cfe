#pragma once

#include <array>
#include <string>

namespace orrery {

struct UploadService {
    std::string name;
    std::string baseUrl;
};

// The two web storage services offered when the user has no upload presets. Settings: the names
// are built in, the endpoints empty until the application sets them, so nothing is sent by default.
std::array<UploadService, 2>& uploadServices();

} // namespace orrery
