#pragma once

// The base of every asset's data object (pictures, audio, tables and the application's own kinds).
class AssetData {
public:
    virtual ~AssetData() = default;
};
