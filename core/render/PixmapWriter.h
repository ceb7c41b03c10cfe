#pragma once

#include <string>

class SkPixmap;

// Receives the frames of a render, one pixmap per frame, in order. Destroying the writer finishes
// its output.
class PixmapWriter {
public:
    virtual ~PixmapWriter();
    // The output path of the next frame; writers of one file named at construction ignore it.
    virtual void setFramePath(const std::string& path);
    virtual void write(const SkPixmap& pixmap) = 0;
    // True once a frame was refused or the output could not be written; the render reports it.
    virtual bool failed() const = 0;
};
