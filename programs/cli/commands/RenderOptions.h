#pragma once

namespace CLI {
class App;
}

namespace commands {

struct List;
struct Render;

// The options of "render", in the order the help lists them; the values land in the record, which must
// outlive the command.
void registerRenderOptions(CLI::App* render, Render& values);
// The option group "format" with "--format" and one group per format whose options are accepted only
// after "--format" with that format.
void registerRenderFormats(CLI::App* render, Render& values);
void registerDynamicRenderOptions(CLI::App* render, Render& values);
void registerAssetSwapOption(CLI::App* render, Render& values);
void registerListOptions(CLI::App* list, List& values);

} // namespace commands
