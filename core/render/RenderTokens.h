#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class NodeBase;
class Scene;

namespace orrery {

// The kinds of token a render-path template may hold in angle brackets.
enum class RenderTokens : int32_t {
    CompositionName = 0,
    SceneName = 1,
    ProjectName = 2,
    Resolution = 3,
    FrameNumber = 4,
    FramesPerSecond = 5,
    FormatName = 6,
    DayOfMonth = 7,
    MonthNumber = 8,
    YearFull = 9,
    YearShort = 10,
    MonthName = 11,
    MonthShortName = 12,
    DayName = 13,
    DayShortName = 14,
    TimeOfDay = 15,
    TimeZone = 16,
    DynamicIndex = 17,
    EnvironmentVariable = 18,
};

// Every token text, matched exactly and case-sensitively.
const std::unordered_map<std::string, RenderTokens>& allTokens();
// The (token, description) rows that text fields offer, and their date and time submenu.
const std::vector<std::pair<std::string, std::string>>& defaultTokens();
const std::vector<std::pair<std::string, std::string>>& defaultDateTimeTokens();

// Whether the text holds the token as one of its bracketed units. Units are found from the end: the
// last ">" and the last "<" before it, so a stray ">" joins the unit and brackets do not nest.
bool checkForToken(std::string const& token, std::string const& text);

// What every token of one resolution sees.
struct TokenContext {
    Scene* scene = nullptr;
    // Normally the composition being rendered; may be null.
    NodeBase* target = nullptr;
    std::string format;
    // Zero-fill width of the frame number.
    int padding = 0;
    std::optional<int> frame;
};

// Replaces every unit from the end of the text leftwards; replacements are not scanned again.
std::string substituteTokens(std::string text, TokenContext const& context);
// The replacement of one token, brackets included: custom time formats ("<%H-%M>"), environment
// variables ("<Env:NAME>") and the tokens of allTokens(); empty text for anything else.
std::string evaluateToken(TokenContext const& context, std::string const& token);

} // namespace orrery
