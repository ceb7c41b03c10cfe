#pragma once

#include <string>

class TextRegistry;

// Fills a text registry from the interface-text file: a JSON array of sections, "nodeStrings"
// sections of node type records and "std::strings" sections of plain keys. Later entries replace
// earlier ones, within a file and across loads. A file that does not open, text that is not one
// JSON document (comments are not allowed) and a top level that is not an array load nothing.
// A value of another kind where a text belongs stops the load with the JSON library's
// nlohmann::json::type_error, which reaches the caller; what was written before stays.
class TextLoader {
public:
    explicit TextLoader(TextRegistry& registry) : registry_(registry) {}

    void loadFromFile(const std::string& path);
    void loadFromString(const std::string& json);

private:
    TextRegistry& registry_;
};
