#include "programs/cli/commands/RenderOptions.h"

#include "programs/cli/commands/List.h"
#include "programs/cli/commands/Render.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace commands {

namespace {

// A number check that keeps the help's type name alone; the text says what the value must be.
template <typename T> CLI::Validator numberCheck(bool (*accepts)(T), std::string requirement) {
    return CLI::Validator(
        [accepts, requirement](std::string& text) -> std::string {
            T value{};
            if (!CLI::detail::lexical_cast(text, value) || !accepts(value))
                return requirement + ", not " + text;
            return {};
        },
        "");
}

} // namespace

void registerRenderOptions(CLI::App* render, Render& values) {
    render->add_option("-p,--padding", values.padding, "Frame number padding.")
        ->check(numberCheck<int>([](int n) { return n >= 0; }, "The padding must be 0 or more"));
    render->add_option("-f,--frame", values.frame,
                       "A single frame to render. If set, startFrame and endFrame will be ignored.");
    render->add_option("-s,--startFrame", values.startFrame, "The first frame of a range to render.");
    render->add_option("-e,--endFrame", values.endFrame, "The last frame of a range to render.");
    render->add_option("-n,--name", values.name, "The filename prefix.");
    render->add_option("-d,--directory", values.directory, "The output directory.");
    registerRenderFormats(render, values);
    render->add_option("--backend", values.backend, "The rendering backend. Options: gpu (default), cpu.");
    render->add_option("--scale", values.scale, "The Resolution Scale (unit: percent).")
        ->check(numberCheck<double>([](double s) { return std::isfinite(s) && s > 0.0; },
                                    "The scale must be a finite number above 0"));
    render->add_option("--composition", values.composition,
                       "The ID of the composition to render. See the 'list' command for more info.");
    render->add_option("--render-item", values.renderItem,
                       "The ID of the render item to render. See the 'list' command for more info. Note: All "
                       "other Render Queue Item options will be ignored.");
    render->add_option("--all-render-items", values.allRenderItems,
                       "Set this to true to render all Render Queue Items.Note: All other Render Queue Item "
                       "options will be ignored.");
    render->add_option("--step", values.step, "Render every 'n'th frame.")
        ->check(numberCheck<int>([](int n) { return n >= 1; }, "The step must be 1 or more"));
    registerDynamicRenderOptions(render, values);
    registerAssetSwapOption(render, values);
    render->add_flag("--trust-scene-scripts", values.trustSceneScripts,
                     "Let scripts stored in the scene start processes, write files and open servers.");
    render->add_option("scene", values.scene, "The full path to the Scene file.")->required();
}

void registerRenderFormats(CLI::App* render, Render& values) {
    CLI::App* format = render->add_option_group("format", "Rendering format");
    CLI::Option* formatOption = format->add_option(
        "--format", values.format,
        "Sets the output format. Options: png (default), jpeg, svg, gif, apng, prores, webm, mp4");

    CLI::App* png = format->add_option_group("PNG");
    png->add_option("--compression", values.pngCompression, "Compression (0 to 9)");
    png->add_option("--filter", values.pngFilter, "Filter (1, 2 or 3)");
    CLI::App* jpeg = format->add_option_group("JPEG");
    jpeg->add_option("--quality", values.jpegQuality, "Quality (0 to 100)");
    CLI::App* proRes = format->add_option_group("ProRes");
    proRes->add_option("--codec", values.proResCodec, "422HQ, 422, 422LT, 422Proxy, 4444, 4444XQ");
    CLI::App* webm = format->add_option_group("WebM");
    webm->add_option("--codec", values.webmCodec, "VP9, VP8");
    CLI::App* mp4 = format->add_option_group("MP4");
    mp4->add_option("--quality", values.mp4Quality, "Quality (0 to 3)");
    mp4->add_option("--bitrate", values.mp4Bitrate, "Bitrate in MB/s");

    const std::vector<std::pair<std::string, CLI::App*>> groups{
        {"png", png}, {"jpeg", jpeg}, {"prores", proRes}, {"webm", webm}, {"mp4", mp4}};
    for (const auto& [name, group] : groups)
        group->disabled_by_default();
    // Runs when the first option of the group is matched, which is "--format" itself: a per-format option
    // given before "--format" finds its group still disabled.
    format->preparse_callback([formatOption, groups](std::size_t) {
        const std::string chosen = formatOption->count() > 0 ? formatOption->results().front() : "png";
        for (const auto& [name, group] : groups)
            group->disabled(name != chosen);
    });
}

void registerDynamicRenderOptions(CLI::App* render, Render& values) {
    render->add_option("--dynamicCount", values.dynamicCount, "The number of Dynamic Renders to perform.");
    render
        ->add_option("--dynamicRange", values.dynamicRange,
                     "Set an inclusive range of Dynamic Renders to perform [start end].")
        ->expected(2);
}

void registerAssetSwapOption(CLI::App* render, Render& values) {
    render
        ->add_option("--assetSwap", values.assetSwap,
                     "Swap the file or URL that an asset points to [assetId path/url].")
        ->expected(2, 200);
    // A last id without its path would swap nothing the user can see: refuse the command line.
    render->parse_complete_callback([&values] {
        if (values.assetSwap.size() % 2 != 0)
            throw CLI::ValidationError("--assetSwap", "takes pairs of asset id and path or URL, got " +
                                                          std::to_string(values.assetSwap.size()) +
                                                          " values");
    });
}

void registerListOptions(CLI::App* list, List& values) {
    CLI::Option* scene = list->add_option("scene", values.scene, "The full path to the Scene file.");
    list->add_flag("--compositions", values.compositions, "List all Compositions.")->needs(scene);
    list->add_flag("--render-items", values.renderItems, "List all Render Queue Items.")->needs(scene);
}

} // namespace commands
