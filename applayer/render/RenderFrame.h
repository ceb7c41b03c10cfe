#pragma once

#include <string>

class CompNode;
class PixmapWriter;
class SkPixmap;
class SkSurface;

namespace orrery {

class SurfaceProvider;

// Paints the composition's current frame on the provider's surface, reads it into the pixmap and
// hands it to the writer as the frame at framePath; false when it could not be read or the writer
// failed.
bool renderFrame(CompNode* comp, SurfaceProvider& provider, SkSurface& surface, const SkPixmap& pixmap,
                 PixmapWriter& writer, const std::string& framePath);

} // namespace orrery
