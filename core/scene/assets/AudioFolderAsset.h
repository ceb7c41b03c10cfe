#pragma once

#include "core/scene/assets/AssetData.h"

#include <string>

class AudioAsset;

// The data of an asset made of several audio files, one of which is chosen by its file key. The
// application's folder asset derives from it.
class AudioFolderAsset : public AssetData {
public:
    virtual void setFileKey(const std::string& key) = 0;
    // The audio of the file the key chose; null when no file has it.
    virtual AudioAsset* selectedAudio() = 0;
};
