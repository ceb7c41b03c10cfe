// Reference counting and sk_sp ownership.

#include "include/core/SkRefCnt.h"
#include "include/private/base/SkMalloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace orrery::test {
namespace {

struct Tracked : SkRefCnt {
    explicit Tracked(int* deaths) : fDeaths(deaths) {}
    ~Tracked() override { ++*fDeaths; }
    int* fDeaths;
};

struct Derived : Tracked {
    using Tracked::Tracked;
};

struct Plain : SkNVRefCnt<Plain> {
    explicit Plain(int* deaths) : fDeaths(deaths) {}
    ~Plain() { ++*fDeaths; }
    int* fDeaths;
};

TEST(SkRefCntTest, SharedPointerLifetime) {
    int deaths = 0;
    {
        sk_sp<Tracked> a = sk_make_sp<Tracked>(&deaths);
        EXPECT_TRUE(a->unique());
        sk_sp<Tracked> b = a;
        EXPECT_FALSE(a->unique());
        EXPECT_EQ(a, b);
        sk_sp<Tracked> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(b, nullptr);
        c.reset();
        EXPECT_EQ(deaths, 0);
        EXPECT_TRUE(a->unique());
    }
    EXPECT_EQ(deaths, 1);

    {
        sk_sp<Derived> derived = sk_make_sp<Derived>(&deaths);
        sk_sp<Tracked> base = derived;
        sk_sp<Tracked> ref = sk_ref_sp(base.get());
        Tracked* raw = ref.release();
        EXPECT_FALSE(ref);
        SkSafeUnref(raw);
        SkSafeUnref(static_cast<Tracked*>(nullptr));
        base = nullptr;
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);

    {
        sk_sp<Plain> p = sk_make_sp<Plain>(&deaths);
        sk_sp<Plain> q = p;
        q = q;
        q.swap(p);
        EXPECT_FALSE(p->unique());
    }
    EXPECT_EQ(deaths, 3);
}

TEST(SkRefCntTest, MallocHelpers) {
    void* zeroed = sk_calloc_throw(4, 8);
    const char zeros[32] = {};
    EXPECT_EQ(memcmp(zeroed, zeros, 32), 0);
    zeroed = sk_realloc_throw(zeroed, 64);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(sk_realloc_throw(zeroed, 0), nullptr) << "reallocating to zero frees";
    EXPECT_EQ(sk_malloc_canfail(SIZE_MAX, 2), nullptr) << "an overflowing size fails instead of wrapping";
    sk_free(sk_malloc_throw(0));
}

} // namespace
} // namespace orrery::test
