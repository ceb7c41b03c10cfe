#pragma once

#include "include/core/SkRefCnt.h"
#include "include/core/SkTypeface.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skia::textlayout {
class FontCollection;
}

namespace orrery {

// The process-wide catalogue of typefaces by family and style name: every family the platform
// font manager knows, and the font files and typefaces added while running. It owns the font
// collection through which paragraphs are shaped, so added fonts are found there too. Used on
// one thread.
class FontRegistry {
public:
    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Loads face 0 of a font file and registers it; null (and no callback) when the file gives
    // no typeface. The font-file callback hears of every file that loads, also of a duplicate.
    sk_sp<SkTypeface> addFont(const std::string& path);
    // Registers a typeface under the family and style names of its naming table; false for a
    // null typeface, empty names or names already registered.
    bool addFont(const sk_sp<SkTypeface>& typeface);
    // The typeface of a family and style: for a style the family lacks, its first normal style;
    // for an unknown family (logged), the emergency font.
    sk_sp<SkTypeface> findFont(const std::string& family, const std::string& style);
    // Lato Regular, else the last-resort typeface.
    sk_sp<SkTypeface> emergencyFont();
    bool fontExists(const std::string& family, const std::string& style);
    // Family names in byte order.
    std::vector<std::string> familyNames() const;
    // The family's style names in byte order; empty for an unknown family.
    std::vector<std::string> styleNames(const std::string& family);
    // Removes the typeface's style entry when it is the typeface registered for its names.
    void removeFont(const sk_sp<SkTypeface>& typeface);
    void setFontFileCallback(std::function<void(const std::string&)> callback);
    sk_sp<skia::textlayout::FontCollection> fontCollection();

private:
    struct Record;
    std::unique_ptr<Record> d;
};

// The one registry, created at start-up before the first font is asked for.
extern FontRegistry* gFontRegistry;

} // namespace orrery
