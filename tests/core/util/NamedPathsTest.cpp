#include "core/util/NamedPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using orrery::named_paths::decode;
using orrery::named_paths::encode;
using orrery::named_paths::encodeRelative;

const std::map<std::string, std::string> kRoots = {{"footage", "/work/footage"}, {"project", "/work/proj"}};

TEST(NamedPaths, EncodeUnderRootsOrRelativeToTheBase) {
    const struct {
        std::map<std::string, std::string> roots;
        std::string path;
        std::string encoded;
    } cases[] = {
        {kRoots, "", ""},
        {kRoots, "\\work\\footage\\a.png", "@footage/a.png"},
        {kRoots, "/work/footage/sub/b.png", "@footage/sub/b.png"},
        // Equal to a root, or only beginning with its text, goes on to relative encoding.
        {kRoots, "/work/footage", "@project/../footage"},
        {kRoots, "/work/footageX/a.png", "@project/../footageX/a.png"},
        {kRoots, "/work/proj/scenes/s.orr", "@project/scenes/s.orr"},
        {{{"footage", "/work/footage/"}}, "/work/footage/a.png", "@project/../footage/a.png"},
        {{{"footage", "/work/footage"}, {"clips", "/work/footage/clips"}},
         "/work/footage/clips/c.mov",
         "@clips/c.mov"},
        {{{"footage", "/Work/footage"}}, "/work/footage/a.png", "@project/../footage/a.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(encode(c.roots, c.path, "/work/proj", "project"), c.encoded);
    }
}

TEST(NamedPaths, EncodeRelative) {
    EXPECT_EQ(encodeRelative("/work/proj", "/work/proj", "project"), "@project");
    EXPECT_EQ(encodeRelative("/work/other/b.png", "/work/proj", "project"), "@project/../other/b.png");
    EXPECT_EQ(encodeRelative("\\work\\proj\\b.png", "/work/proj", "project"), "@project/b.png");
    EXPECT_EQ(encodeRelative("\\x\\b.png", "", "project"), "/x/b.png");
    EXPECT_EQ(encodeRelative("", "/work/proj", "project"), "");
}

TEST(NamedPaths, DecodeRewritesTheRootAndNothingElse) {
    const struct {
        std::string text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"", ""},
        {"@footage/a.png", "/work/footage/a.png"},
        {"@footage\\sub\\a.png", "/work/footage/sub/a.png"},
        {"@project", "/work/proj"},
        {"@project/../other/b.png", "/work/proj/../other/b.png"},
        // Only text is rewritten: the result can lie outside the root.
        {"@footage/../../etc/x", "/work/footage/../../etc/x"},
        {"@nope/a.png", std::nullopt},
        {"@", std::nullopt},
        {"C:\\x.png", "C:\\x.png"},
        {"/abs/a.png", "/abs/a.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode(kRoots, c.text), c.decoded);
    }
    EXPECT_EQ(decode({{"footage", "/work/footage/"}}, "@footage/a.png"), "/work/footage//a.png");
}

} // namespace
