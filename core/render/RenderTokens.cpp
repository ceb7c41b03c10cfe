#include "core/render/RenderTokens.h"

#include <optional>

namespace orrery {

namespace {

struct Unit {
    size_t open;
    size_t close;
};

// The bracketed unit that ends at the last ">" at or before the position: from the last "<" before
// that ">" to it, inclusive.
std::optional<Unit> unitBefore(const std::string& text, size_t position) {
    const size_t close = text.rfind('>', position);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    const size_t open = text.rfind('<', close);
    if (open == std::string::npos) {
        return std::nullopt;
    }
    return Unit{open, close};
}

} // namespace

const std::unordered_map<std::string, RenderTokens>& allTokens() {
    static const std::unordered_map<std::string, RenderTokens> tokens{
        {"<Composition>", RenderTokens::CompositionName},
        {"<Target>", RenderTokens::CompositionName},
        {"<Scene>", RenderTokens::SceneName},
        {"<Project>", RenderTokens::ProjectName},
        {"<Resolution>", RenderTokens::Resolution},
        {"<Frame>", RenderTokens::FrameNumber},
        {"<FPS>", RenderTokens::FramesPerSecond},
        {"<Format>", RenderTokens::FormatName},
        {"<DD>", RenderTokens::DayOfMonth},
        {"<MM>", RenderTokens::MonthNumber},
        {"<YYYY>", RenderTokens::YearFull},
        {"<YY>", RenderTokens::YearShort},
        {"<M>", RenderTokens::MonthName},
        {"<m>", RenderTokens::MonthShortName},
        {"<D>", RenderTokens::DayName},
        {"<d>", RenderTokens::DayShortName},
        {"<T>", RenderTokens::TimeOfDay},
        {"<TZ>", RenderTokens::TimeZone},
        {"<Dynamic>", RenderTokens::DynamicIndex},
        {"<Env:>", RenderTokens::EnvironmentVariable},
    };
    return tokens;
}

const std::vector<std::pair<std::string, std::string>>& defaultTokens() {
    static const std::vector<std::pair<std::string, std::string>> rows{
        {"<Composition>", "Composition"}, {"<Scene>", "Scene"},           {"<Project>", "Project"},
        {"<Frame>", "Frame Number"},      {"<Resolution>", "Resolution"}, {"<FPS>", "FPS"},
        {"<Format>", "Render Format"},    {"<Dynamic>", "Dynamic Index"},
    };
    return rows;
}

const std::vector<std::pair<std::string, std::string>>& defaultDateTimeTokens() {
    static const std::vector<std::pair<std::string, std::string>> rows{
        {"<D>", "Day (Name)"},         {"<DD>", "Day of the Month (Number)"},
        {"<MM>", "Month (Number)"},    {"<M>", "Month (Name)"},
        {"<m>", "Month (Short Name)"}, {"<YYYY>", "Year (YYYY)"},
        {"<YY>", "Year (YY)"},         {"<T>", "Time (HH:MM)"},
        {"<TZ>", "Time Zone"},         {"<d>-<DD>-<m>", "Weekday-Day-Month"},
    };
    return rows;
}

bool checkForToken(std::string const& token, std::string const& text) {
    if (text.empty()) {
        return false;
    }
    std::optional<Unit> unit = unitBefore(text, text.size() - 1);
    while (unit) {
        if (text.compare(unit->open, unit->close - unit->open + 1, token) == 0) {
            return true;
        }
        if (unit->open == 0) {
            return false;
        }
        unit = unitBefore(text, unit->open);
    }
    return false;
}

} // namespace orrery
