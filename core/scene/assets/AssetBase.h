#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>

class AssetData;
class INamedPathHelper;

// An asset as the asset manager holds it. The kinds themselves (files, spreadsheets) are the
// application's; each derives from this and from its data class.
class AssetBase {
public:
    enum Type : int {
        Image = 0,
        ImageSequence = 1,
        Audio = 2,
        Csv = 3,
        Svg = 4,
        Font = 5,
        Movie = 6,
        ImageFolder = 7,
        Text = 8,
        AudioFolder = 9,
    };

    virtual ~AssetBase() = default;
    virtual Type getType() const = 0;
    virtual AssetData* getData() = 0;
    // The provider's type name and the record that a provider builds this asset from again.
    virtual std::pair<std::string, nlohmann::json> save(const INamedPathHelper* paths) const = 0;
    // Where the asset comes from, for messages.
    virtual std::string getSource() const = 0;
    // The key under which the manager finds the asset by URI; empty: none.
    virtual std::string getURI() const { return {}; }
    // Reads the asset's data again, in the background when async allows it.
    virtual bool reloadData(bool async) { return false; }
};
