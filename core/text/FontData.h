#pragma once

#include <string>
#include <utility>

// The description of a font: family name and style name.
class FontData {
public:
    FontData() = default;
    FontData(std::string font, std::string style) : font(std::move(font)), style(std::move(style)) {}
    FontData(const FontData&) = default;
    FontData(FontData&&) noexcept = default;
    FontData& operator=(const FontData&) = default;
    FontData& operator=(FontData&& other) noexcept {
        // A move into itself keeps the texts.
        if (this != &other) {
            font = std::move(other.font);
            style = std::move(other.style);
        }
        return *this;
    }

    bool operator==(const FontData&) const = default;

    std::string font;
    std::string style;
};
