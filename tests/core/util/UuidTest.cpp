#include "core/util/Uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Uuid, HasTheVersionFourLayout) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = orrery::generateUUIDv4();
        SCOPED_TRACE(id);
        ASSERT_EQ(id.size(), 36u);
        for (size_t c = 0; c < id.size(); ++c) {
            if (c == 8 || c == 13 || c == 18 || c == 23) {
                EXPECT_EQ(id[c], '-');
            } else {
                EXPECT_NE(std::string("0123456789abcdef").find(id[c]), std::string::npos);
            }
        }
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

} // namespace
