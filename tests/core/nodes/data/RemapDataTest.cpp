#include "core/nodes/data/RemapData.h"

#include "core/values/Var.h"
#include "core/values/VarHandler.h"

#include <gtest/gtest.h>

namespace {

TEST(RemapData, RequestCarriesANumberAndItsResults) {
    RemapData request(2.5, Color(0xff102030u));
    EXPECT_EQ(request.getValue(), 2.5);
    EXPECT_EQ(request.getValue2(), (num2<double>{0, 0}));
    EXPECT_EQ(request.getColor(), Color(0xff102030u));

    // Passed on in a Var, the remapping node's writes reach the requester.
    Var shared(request);
    RemapData* written = shared.as_ptr<RemapData>();
    ASSERT_NE(written, nullptr);
    written->setValue2({3, 4});
    written->setColor(Color(0xffffffffu));
    EXPECT_EQ(shared.as<RemapData>().getValue2(), (num2<double>{3, 4}));
    EXPECT_EQ(Var(shared).as<RemapData>().getColor(), Color(0xffffffffu));
    EXPECT_EQ(shared.handler()->typeName(), "remapData");
}

} // namespace
