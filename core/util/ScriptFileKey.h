#pragma once

#include <string>

namespace orrery::crypto {

struct CipherKey {
    std::string key; // 32 characters
    std::string iv;  // 16 characters
};

// The key of encrypted script files and of stored upload credentials. A setting: the application
// may replace the built-in value at start-up, before anything is read or written with it.
const CipherKey& scriptFileKey();
void setScriptFileKey(CipherKey key);

} // namespace orrery::crypto
