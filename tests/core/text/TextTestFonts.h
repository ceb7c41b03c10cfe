#pragma once

#include "core/text/FontRegistry.h"
#include "core/text/RichText.h"
#include "core/text/ScalableFont.h"
#include "core/text/TypefaceLookup.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orrery::test {

// Installs a font registry for the test, as start-up does for the application.
class WithFontRegistry : public ::testing::Test {
protected:
    void SetUp() override { gFontRegistry = &registry; }
    void TearDown() override { gFontRegistry = nullptr; }

    FontRegistry registry;
};

// Text in one face and size, its runs carrying that style.
inline RichText textIn(std::string_view text, const char* family, const char* style, float size) {
    RichText rich;
    rich.baseStyle.fontData = {family, style, MakeScalableFont(makeTypeface(family, style), size)};
    rich.insertText(0, text);
    return rich;
}

} // namespace orrery::test
