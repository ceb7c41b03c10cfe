#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace commands {

// The progress of a render of all render-queue items in "render.log" beside the scene, which the render
// manager of the desktop program creates and follows. Entries are appended to the file, never written
// whole, so that a reader never sees half of it; a missing file gets no entry.
class RenderLog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // total: the number of items queued when the render begins.
    RenderLog(std::string path, int total, Clock clock = std::chrono::steady_clock::now);

    // index counts the items from 0.
    void itemStarted(int index);
    // At most one entry every 5 seconds.
    void frameCompleted(int index);
    void completed();

private:
    std::string path_;
    int total_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastProgress_;
};

// The log of the scene file's folder.
std::string renderLogPath(const std::string& scenePath);

// Appends the text to an existing file; nothing when the file does not exist, and "{label} [Failed]" at
// error level when it cannot be opened.
void appendTextFile(const std::string& path, const std::string& label, const std::string& text);

} // namespace commands
