#include "applayer/render/FrameRenderSettings.h"

#include "api/Api.h"
#include "core/nodes/CompNode.h"

namespace orrery {

RenderSettings pngFrameRenderSettings(Api* api, const std::string& name, const std::string& folder) {
    RenderSettings settings;
    settings.format = "png";
    settings.fileName = name;
    settings.outputDirectory = folder;
    settings.composition = api->getComp();
    const int frame = settings.composition ? settings.composition->getTime() : 0;
    settings.startFrame = frame;
    settings.endFrame = frame;
    settings.singleFrame = true;
    settings.padding = 5;
    settings.resolutionScale = 1.0;
    settings.useViewportSolo = false;
    return settings;
}

RenderSettings svgFrameRenderSettings(Api* api, const std::string& name, const std::string& folder,
                                      int skipComps) {
    RenderSettings settings = pngFrameRenderSettings(api, name, folder);
    settings.format = "svg";
    settings.skipCompositions = skipComps != 0;
    return settings;
}

} // namespace orrery
