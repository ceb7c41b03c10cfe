#pragma once

#include <cstdint>
#include <string>

class NodeBase;

namespace orrery {

// The output folder and the file name (without extension) of one render output.
struct RenderPath {
    std::string filePath;
    std::string fileName;
};

// The frame the node form of parseRenderPath hands on for an image sequence.
enum class RenderPathMode : int32_t {
    CurrentFrame = 0,
    NoFrame = 1,
    FrameZero = 2,
};

// The format name of a render node type ("renderPNG" gives "png"); empty for other types and null.
std::string getFormatForRenderNode(NodeBase* node);
// Whether the format writes one file rather than an image sequence.
bool isOneFileFormat(std::string const& format);

// Moves the folders of a file name ("shots/a/name") under the folder; a backslash is no separator.
void moveFoldersFromFileName(std::string& filePath, std::string& fileName);

// Removes < > " \ | ? * and turns ":" into "-".
std::string filterFileName(std::string const& name);

} // namespace orrery
