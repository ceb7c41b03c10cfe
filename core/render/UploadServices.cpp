#include "core/render/UploadServices.h"

namespace orrery {

std::array<UploadService, 2>& uploadServices() {
    static std::array<UploadService, 2> services{UploadService{"NFT.Storage", ""},
                                                 UploadService{"Web3.Storage", ""}};
    return services;
}

} // namespace orrery
