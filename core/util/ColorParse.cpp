#include "core/util/ColorParse.h"

#include <fmt/format.h>

#include <array>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace orrery {

namespace {

// The CSS Color Module Level 4 keywords, both gray spellings, without transparent and currentcolor.
constexpr std::pair<const char*, std::uint32_t> kKeywords[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"goldenrod", 0xDAA520},
    {"gold", 0xFFD700},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavenderblush", 0xFFF0F5},
    {"lavender", 0xE6E6FA},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

const std::unordered_map<std::string, Color>& namedColours() {
    static const std::unordered_map<std::string, Color> colours = [] {
        std::unordered_map<std::string, Color> map;
        for (const auto& [name, rgb] : kKeywords)
            map.emplace(name, Color(0xFF000000u | rgb));
        return map;
    }();
    return colours;
}

// The names of the colour-name list, in its order; each is a keyword split into words, the grey
// spellings written gray.
constexpr const char* kListNames[] = {
    "alice blue",
    "antique white",
    "aqua",
    "aqua marine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanched almond",
    "blue",
    "blue violet",
    "brown",
    "burly wood",
    "cadet blue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflower blue",
    "cornsilk",
    "crimson",
    "cyan",
    "dark blue",
    "dark cyan",
    "dark goldenrod",
    "dark gray",
    "dark green",
    "dark gray",
    "dark khaki",
    "dark magenta",
    "dark olive green",
    "dark orange",
    "dark orchid",
    "dark red",
    "dark salmon",
    "dark sea green",
    "dark slate blue",
    "dark slate gray",
    "dark slate gray",
    "dark turquoise",
    "dark violet",
    "deep pink",
    "deep sky blue",
    "dim gray",
    "dim gray",
    "dodger blue",
    "fire brick",
    "floral white",
    "forest green",
    "fuchsia",
    "gainsboro",
    "ghost white",
    "golden rod",
    "gold",
    "gray",
    "green",
    "green yellow",
    "gray",
    "honeydew",
    "hot pink",
    "indian red",
    "indigo",
    "ivory",
    "khaki",
    "lavender blush",
    "lavender",
    "lawn green",
    "lemon chiffon",
    "light blue",
    "light coral",
    "light cyan",
    "light goldenrod yellow",
    "light gray",
    "light green",
    "light gray",
    "light pink",
    "light salmon",
    "light sea green",
    "light sky blue",
    "light slate gray",
    "light slate gray",
    "light steel blue",
    "light yellow",
    "lime",
    "lime green",
    "linen",
    "magenta",
    "maroon",
    "medium aquamarine",
    "medium blue",
    "medium orchid",
    "medium purple",
    "medium seagreen",
    "medium slateblue",
    "medium springgreen",
    "medium turquoise",
    "medium violet red",
    "midnight blue",
    "mint cream",
    "misty rose",
    "moccasin",
    "navajo white",
    "navy",
    "old lace",
    "olive",
    "olive drab",
    "orange",
    "orange red",
    "orchid",
    "pale goldenrod",
    "pale green",
    "pale turquoise",
    "pale violet red",
    "papaya whip",
    "peach puff",
    "peru",
    "pink",
    "plum",
    "powder blue",
    "purple",
    "rebecca purple",
    "red",
    "rosy brown",
    "royal blue",
    "saddle brown",
    "salmon",
    "sandy brown",
    "sea green",
    "seashell",
    "sienna",
    "silver",
    "sky blue",
    "slate blue",
    "slate gray",
    "slate gray",
    "snow",
    "spring green",
    "steel blue",
    "tan",
    "teal",
    "thistle",
    "tomato",
    "turquoise",
    "violet",
    "wheat",
    "white",
    "white smoke",
    "yellow",
    "yellow green",
};

std::vector<std::pair<std::string, std::string>> buildColorNameList() {
    std::unordered_map<std::string, std::uint32_t> byKeyword;
    for (const auto& [keyword, rgb] : kKeywords)
        byKeyword.emplace(keyword, rgb);
    std::vector<std::pair<std::string, std::string>> list;
    for (const char* name : kListNames) {
        std::string keyword(name);
        std::erase(keyword, ' ');
        list.emplace_back(name, fmt::format("#{:06x}", byKeyword.at(keyword)));
    }
    return list;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

const std::vector<std::pair<std::string, std::string>> colorNameList = buildColorNameList();

std::optional<std::string> colorNameWords(const std::string& text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    std::string words;
    int wordCount = 0;
    // Runs of letters between blanks; inside a run every capital starts a word, and the first word
    // needs a small letter.
    while (i < n && (isUpper(text[i]) || isLower(text[i]))) {
        const std::size_t runStart = i;
        if (wordCount == 0 && isUpper(text[i]) && !(i + 1 < n && isLower(text[i + 1])))
            return std::nullopt;
        while (i < n && (isUpper(text[i]) || isLower(text[i]))) {
            if (i == runStart || isUpper(text[i]))
                ++wordCount;
            words += char(isUpper(text[i]) ? text[i] - 'A' + 'a' : text[i]);
            ++i;
        }
        if (wordCount > 3)
            return std::nullopt;
        while (i < n && isBlank(text[i]))
            ++i;
    }
    if (wordCount == 0)
        return std::nullopt;
    while (i < n && isDigit(text[i]))
        ++i;
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return words;
}

std::optional<Color> colorFromName(const std::string& text) {
    const std::optional<std::string> name = colorNameWords(text);
    if (!name)
        return std::nullopt;
    const auto& colours = namedColours();
    auto found = colours.find(*name);
    if (found == colours.end())
        return std::nullopt;
    return found->second;
}

std::uint32_t stringToHex(const std::string& text) {
    std::istringstream stream(text);
    unsigned int value = 0;
    // A failed read leaves 0 (no digit) or the largest value (overflow), as the stream sets them.
    stream >> std::hex >> value;
    return value;
}

std::optional<Color> parseColor(std::string text) {
    if (text.empty())
        return std::nullopt;
    if (auto named = colorFromName(text))
        return named;
    if (text.front() == '#')
        text.erase(0, 1);
    // The length decides the form, even where the text holds characters that are no digits.
    switch (text.size()) {
    case 8:
        return Color(stringToHex(text));
    case 6:
        return Color(0xFF000000u | (stringToHex(text) & 0xFFFFFFu));
    case 3: {
        const std::uint32_t number = stringToHex(text);
        return Color::fromArgb(255, int(number >> 8 & 0xFu) * 17, int(number >> 4 & 0xFu) * 17,
                               int(number & 0xFu) * 17);
    }
    default:
        return std::nullopt;
    }
}

std::string hexToString(std::uint32_t value) {
    return fmt::format("{:X}", value);
}

std::string colorToString(Color color) {
    return fmt::format("{:08X}", color.argb);
}

std::string colorToRGBAString(Color color) {
    return fmt::format("rgba({},{},{},{})", color.red(), color.green(), color.blue(), color.alpha());
}

std::ostream& operator<<(std::ostream& stream, Color color) {
    return stream << colorToRGBAString(color);
}

Color parseColorOrBlack(std::string text) {
    return parseColor(std::move(text)).value_or(Color());
}

} // namespace orrery
