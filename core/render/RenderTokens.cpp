#include "core/render/RenderTokens.h"

#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/CompNode.h"
#include "core/scene/Scene.h"
#include "core/util/CurrentTime.h"
#include "core/util/StringSplit.h"
#include "core/values/Var.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

// The file name without folder and last extension; ".hidden", "." and ".." stay whole.
std::string sceneName(const Scene* scene) {
    const std::string location = scene ? scene->getSceneLocation() : std::string();
    return location.empty() ? std::string() : std::filesystem::path(location).stem().string();
}

std::string frameNumber(const TokenContext& context) {
    if (!context.frame) {
        return "<Frame>";
    }
    // A negative width from a scene file must not make formatting throw.
    return fmt::format("{:0>{}}", *context.frame, std::max(context.padding, 0));
}

std::string framesPerSecond(const NodeBase* target) {
    const auto* comp = dynamic_cast<const CompNode*>(target);
    if (!comp) {
        return {};
    }
    const double fps = comp->getFPS();
    if (fps == std::trunc(fps)) {
        return fmt::format("{}fps", static_cast<long long>(fps));
    }
    return fmt::format("{:.{}f}fps", fps, 2);
}

std::string resolution(const NodeBase* target) {
    num2<int> size{};
    if (const auto* comp = dynamic_cast<const CompNode*>(target)) {
        size = comp->getResolution();
    }
    return fmt::format("{}x{}", size.x, size.y);
}

std::string dynamicIndex(Scene* scene) {
    NodeBase* node = scene ? scene->getNode(scene->getDynamicIndexNode()) : nullptr;
    return node ? std::to_string(node->getAttr("dynamicIndex").as<int>()) : std::string();
}

const char* timeFormat(RenderTokens kind) {
    switch (kind) {
    case RenderTokens::DayOfMonth:
        return "%d";
    case RenderTokens::MonthNumber:
        return "%m";
    case RenderTokens::YearFull:
        return "%Y";
    case RenderTokens::YearShort:
        return "%y";
    case RenderTokens::MonthName:
        return "%B";
    case RenderTokens::MonthShortName:
        return "%b";
    case RenderTokens::DayName:
        return "%A";
    case RenderTokens::DayShortName:
        return "%a";
    case RenderTokens::TimeOfDay:
        return "%R";
    case RenderTokens::TimeZone:
        return "%Z";
    default:
        return nullptr;
    }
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

std::string evaluateToken(TokenContext const& context, std::string const& token) {
    if (token.size() >= 2 && token[1] == '%') {
        return formatCurrentTime(token.substr(1, token.size() - 2));
    }
    if (token.compare(0, 5, "<Env:") == 0) {
        const std::vector<std::string> pieces = splitOnDelimiter(token, ":");
        if (pieces.size() != 2) {
            return {};
        }
        const std::string name = pieces[1].substr(0, pieces[1].size() - 1);
        if (const char* value = std::getenv(name.c_str())) {
            return value;
        }
    }
    const auto found = allTokens().find(token);
    if (found == allTokens().end()) {
        return {};
    }
    switch (found->second) {
    case RenderTokens::CompositionName:
        return context.target ? getNiceName(context.target) : "<Target Name>";
    case RenderTokens::SceneName:
        return sceneName(context.scene);
    case RenderTokens::ProjectName:
        return context.scene ? context.scene->getProjectSettings().name : std::string();
    case RenderTokens::Resolution:
        return resolution(context.target);
    case RenderTokens::FrameNumber:
        return frameNumber(context);
    case RenderTokens::FramesPerSecond:
        return framesPerSecond(context.target);
    case RenderTokens::FormatName:
        return context.format;
    case RenderTokens::DynamicIndex:
        return dynamicIndex(context.scene);
    case RenderTokens::EnvironmentVariable:
        return {};
    default:
        return formatCurrentTime(timeFormat(found->second));
    }
}

std::string substituteTokens(std::string text, TokenContext const& context) {
    if (text.empty()) {
        return text;
    }
    std::optional<Unit> unit = unitBefore(text, text.size() - 1);
    while (unit) {
        const size_t length = unit->close - unit->open + 1;
        text.replace(unit->open, length, evaluateToken(context, text.substr(unit->open, length)));
        unit = unitBefore(text, unit->open);
    }
    return text;
}

} // namespace orrery
