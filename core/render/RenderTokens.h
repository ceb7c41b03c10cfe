#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

} // namespace orrery
