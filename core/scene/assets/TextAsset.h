#pragma once

#include "core/scene/assets/AssetData.h"

#include <string>

// The data of a text file asset: its text, and whether that text is JSON.
class TextAsset : public AssetData {
public:
    std::string text;
    bool isJson = false;
};
