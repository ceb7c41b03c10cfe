#pragma once

#include <optional>
#include <string>

// AES-256 in cipher block chaining mode with PKCS #7 padding, as carried by encrypted script files
// and stored upload credentials. The key and initialisation vector are settings that ship with the
// application, so this keeps texts from plain sight and no more. Keys are fitted to 32 bytes and
// vectors to 16: longer ones are cut, shorter ones filled with zero bytes.
namespace orrery::crypto {

// The cipher text, one to sixteen bytes longer than the plaintext.
std::optional<std::string> aes_encrypt(std::string key, std::string iv, std::string plaintext);

// The plaintext; no value, with one logged line, for a cipher text that is not a whole number of
// blocks or whose padding does not check (a wrong key or damaged data).
std::optional<std::string> aes_decrypt(std::string key, std::string iv, std::string ciphertext);

// aes_encrypt as base64 text.
std::optional<std::string> aes_encrypt64(std::string key, std::string iv, std::string plaintext);

// aes_decrypt of base64 text.
std::optional<std::string> aes_decrypt64(std::string key, std::string iv, std::string text);

} // namespace orrery::crypto
