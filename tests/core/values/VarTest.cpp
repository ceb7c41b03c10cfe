#include "core/values/Var.h"
#include "tests/support/LogCapture.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "core/values/VarInvalid.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <memory>
#include <string>

namespace {

using VarTest = orrery::test::LogCaptureTest;

TEST_F(VarTest, DefaultIsInvalidAndTakesPartInNoCopy) {
    Var empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.type(), typeid(VarInvalid));
    EXPECT_EQ(empty.handler()->typeName(), "invalid");
    EXPECT_EQ(empty.data(), nullptr);

    Var number(5);
    EXPECT_FALSE(empty.copy_into(number));
    EXPECT_FALSE(number.copy_into(empty));
    EXPECT_EQ(number.as<int>(), 5);
    EXPECT_FALSE(empty.isValid());
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarTest, CopiesShareTheHeldObject) {
    Var a(5);
    Var b = a;
    b.set_value<int>(7);
    EXPECT_EQ(a.as<int>(), 7);
    EXPECT_EQ(a.data(), b.data());
}

TEST_F(VarTest, MovingLeavesTheSourceInvalid) {
    Var source(std::string("held"));
    std::weak_ptr<std::string> watch = source.as_shared<std::string>();
    Var target(std::move(source));
    EXPECT_FALSE(source.isValid());
    EXPECT_EQ(source.data(), nullptr);
    EXPECT_EQ(target.as<std::string>(), "held");

    Var assigned;
    assigned = std::move(target);
    EXPECT_FALSE(target.isValid());
    assigned = Var();
    EXPECT_TRUE(watch.expired());
}

TEST_F(VarTest, ValueFormsCopyOrMoveIntoTheirOwnObject) {
    std::string text = "abc";
    Var copied(text);
    text = "changed";
    EXPECT_EQ(copied.as<std::string>(), "abc");
    copied.set_value(std::string("written"));
    EXPECT_EQ(text, "changed");

    std::string moving(100, 'x');
    Var moved(std::move(moving));
    EXPECT_TRUE(moving.empty());
    EXPECT_EQ(moved.as<std::string>(), std::string(100, 'x'));

    const std::string constant = "kept";
    Var fromConstRvalue(std::move(constant));
    EXPECT_EQ(constant, "kept");
    EXPECT_EQ(fromConstRvalue.as<std::string>(), "kept");
}

TEST_F(VarTest, PointerFormRefersToTheCallersObject) {
    double outside = 1.0;
    {
        Var view(&outside);
        Var copy = view;
        EXPECT_TRUE(Var(4.5).copy_into(copy));
        EXPECT_EQ(outside, 4.5);
        Var other(&outside);
        other.set_value<double>(6.0);
        EXPECT_EQ(view.as<double>(), 6.0);
        EXPECT_EQ(view.as_ptr<double>(), &outside);
    }
    EXPECT_EQ(outside, 6.0);
}

TEST_F(VarTest, SharedFormCoOwnsTheCallersObject) {
    auto shared = std::make_shared<num2<int>>(num2<int>{1, 2});
    Var held(shared);
    EXPECT_EQ(shared.use_count(), 2);
    std::weak_ptr<num2<int>> watch = shared;
    shared.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(held.as<num2<int>>(), (num2<int>{1, 2}));
    held = Var();
    EXPECT_TRUE(watch.expired());
}

TEST_F(VarTest, TextAndUnsignedAreStoredAsStringAndInt) {
    Var text("ab\0cd");
    EXPECT_EQ(text.type(), typeid(std::string));
    EXPECT_EQ(text.as<std::string>(), "ab");
    EXPECT_EQ(Var("").as<std::string>(), "");

    unsigned int largest = UINT_MAX;
    Var fromLvalue(largest);
    EXPECT_EQ(fromLvalue.type(), typeid(int));
    EXPECT_EQ(fromLvalue.as<int>(), -1);
    EXPECT_EQ(Var(2147483648u).as<int>(), INT_MIN);
}

TEST_F(VarTest, EveryFormOfOneTypeHasTheSameTypeAndHandler) {
    int value = 3;
    const int constant = 3;
    const Var forms[] = {Var(value),    Var(3),
                         Var(constant), Var(std::move(constant)),
                         Var(&value),   Var(std::make_shared<int>(3))};
    for (const Var& form : forms) {
        EXPECT_EQ(form.type(), typeid(int));
        EXPECT_EQ(form.handler(), handlerForType<int>());
    }
}

TEST_F(VarTest, NullAndEmptyFormsKeepTheirTypeWithoutObject) {
    Var fromNull(static_cast<num2<double>*>(nullptr));
    Var fromEmpty(std::shared_ptr<num2<double>>{});
    for (const Var* value : {&fromNull, &fromEmpty}) {
        EXPECT_EQ(value->type(), typeid(num2<double>));
        EXPECT_EQ(value->as<num2<double>>(), (num2<double>{0, 0}));
    }
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(fromNull.as_ptr<num2<double>>(), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::critical,
                             "Var error: Contains double2, but num2<double> requested (as pointer)."));
}

TEST_F(VarTest, CopyIntoAVarWithoutObjectWritesNothing) {
    Var target(static_cast<int*>(nullptr));
    EXPECT_FALSE(Var(7).copy_into(target));
    Var other(1.5);
    EXPECT_FALSE(target.copy_into(other));
    EXPECT_EQ(other.as<double>(), 1.5);
    Var source(static_cast<double*>(nullptr));
    Var into(2);
    EXPECT_FALSE(source.copy_into(into));
    EXPECT_EQ(into.as<int>(), 2);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarTest, CopyIntoBetweenTextsAssignsIntoTheSharedTarget) {
    Var source(std::string("new"));
    Var target(std::string("old"));
    Var sharer = target;
    EXPECT_TRUE(source.copy_into(target));
    EXPECT_EQ(sharer.as<std::string>(), "new");
    EXPECT_EQ(source.as<std::string>(), "new");
    EXPECT_NE(source.data(), target.data());
}

TEST_F(VarTest, CloneDoesNotShare) {
    Var source(std::string("text"));
    Var clone = source.handler()->clone(source);
    clone.set_value(std::string("other"));
    EXPECT_EQ(source.as<std::string>(), "text");
    EXPECT_EQ(clone.as<std::string>(), "other");
}

TEST_F(VarTest, DefaultVarsCompareEqualThroughTheInvalidHandler) {
    Var a;
    Var b;
    EXPECT_TRUE(a.handler()->equals(a, b));
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Var error: Contains invalid, but VarInvalid requested (as pointer)."});
    log.clear();
    EXPECT_FALSE(a.handler()->equals(a, Var(0)));
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(VarTest, InvalidHandlerOwnsAnEmptyObjectAndWritesNull) {
    const VarHandler* invalid = handlerForType<VarInvalid>();
    Var made = invalid->makeDefault();
    EXPECT_FALSE(made.isValid());
    EXPECT_NE(made.data(), nullptr);
    EXPECT_NE(invalid->clone(made).data(), made.data());
    EXPECT_FALSE(invalid->lessThan(made, made));
    EXPECT_TRUE(invalid->serialize(made).is_null());
    EXPECT_TRUE(log.texts().empty());
    EXPECT_TRUE(invalid->serialize(Var()).is_null());
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Var error: Contains invalid, but VarInvalid requested (as pointer)."});
    invalid->withDefault([](Var& scratch) {
        EXPECT_EQ(scratch.type(), typeid(VarInvalid));
        EXPECT_NE(scratch.data(), nullptr);
    });
}

} // namespace
