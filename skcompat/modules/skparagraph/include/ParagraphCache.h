#pragma once

namespace skia {
namespace textlayout {

// The switch of the cache of shaped paragraphs. Paragraphs here are always shaped afresh, so
// the switch only records what the caller asked for.
class ParagraphCache {
public:
    void turnOn(bool value) { fCacheIsOn = value; }
    bool isOn() const { return fCacheIsOn; }

private:
    bool fCacheIsOn = true;
};

} // namespace textlayout
} // namespace skia
