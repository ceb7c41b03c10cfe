#include "core/util/ScriptFileKey.h"

namespace orrery::crypto {

namespace {

// Built at run time from its parts, so that the text does not stand in the binary whole.
CipherKey builtIn() {
    const std::string parts[] = {"orr", "ery-", "script", "-files-", "key-", "2024", "!"};
    std::string key;
    for (const std::string& part : parts) {
        key += part;
    }
    key.resize(32, '#');
    std::string iv = "orrery-iv-" + std::to_string(202406);
    return {key, iv};
}

CipherKey& current() {
    static CipherKey key = builtIn();
    return key;
}

} // namespace

const CipherKey& scriptFileKey() {
    return current();
}

void setScriptFileKey(CipherKey key) {
    current() = std::move(key);
}

} // namespace orrery::crypto
