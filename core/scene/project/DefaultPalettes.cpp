#include "core/scene/project/DefaultPalettes.h"

#include "core/util/AtomicWrite.h"
#include "core/util/CamelCase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace orrery {
namespace {

using Palette = std::pair<std::string, std::vector<std::string>>;

std::vector<Palette> defaultPalettes() {
    return {
        {"orrery", {"#c8c8c8", "#ffffff", "#000000", "#4ffd7a", "#ffff00", "#ff24e0", "#6437ff"}},
        {"blueRed", {"#021859", "#F2D9BB", "#F2B705", "#F2785C", "#F24C3D"}},
        {"pinkBlue", {"#D95B7D", "#F2ACC6", "#020F59", "#1755A6", "#3981BF"}},
        {"cool", {"#011126", "#233240", "#324759", "#77828C", "#F2F2F2"}},
        {"earth", {"#BFBFB0", "#595331", "#F2E6D0", "#D9A86C", "#A63737"}},
        {"sorbel", {"#4982A6", "#D5D9BA", "#F2BF5E", "#BFAB99", "#D9695F"}},
        {"simple", {"#0477BF", "#049DD9", "#92BF65", "#F2E744", "#F27405"}},
        {"warm", {"#F2E8B6", "#F2BE5C", "#F28D35", "#F27127", "#D9583B"}},
        {"bright", {"#A360BF", "#05C7F2", "#F2E205", "#F27405", "#F20505"}},
        {"blueGreen", {"#012E40", "#014040", "#025949", "#038C65", "#03A66A"}},
    };
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error) && !error;
}

void writePaletteFile(const std::string& folder, const Palette& palette) {
    const std::string path = fmt::format("{}/{}.pal", folder, palette.first);
    if (exists(path))
        return;
    nlohmann::json colors = nlohmann::json::array();
    for (const std::string& colour : palette.second)
        colors.push_back({{"color", colour}, {"swatchName", colour}});
    const nlohmann::json file = {
        {"colors", colors}, {"name", camelCaseToNatural(palette.first)}, {"version", 1.0}};
    if (!writeFileAtomically(path, file.dump(4)))
        spdlog::debug("Could not save palette, {}.", path);
}

} // namespace

void saveDefaultPalettes(std::string const& folder) {
    const std::vector<Palette> palettes = defaultPalettes();
    if (exists(folder)) {
        writePaletteFile(folder, palettes.front());
        return;
    }
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    for (const Palette& palette : palettes)
        writePaletteFile(folder, palette);
}

} // namespace orrery
