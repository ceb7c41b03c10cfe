#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "core/values/VarRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace {

struct RegisteredType {
    const char* name;
    const std::type_info& type;
    const VarHandler* handler;
};

// Every value type registered while Core loads, found by its name with the matching handler.
TEST(VarRegistryTable, EveryNameResolvesToItsHandler) {
    const RegisteredType table[] = {
        {"bool", typeid(bool), handlerForType<bool>()},
        {"int", typeid(int), handlerForType<int>()},
        {"enum", typeid(short), handlerForType<short>()},
        {"double", typeid(double), handlerForType<double>()},
        {"string", typeid(std::string), handlerForType<std::string>()},
        {"int2", typeid(num2<int>), handlerForType<num2<int>>()},
        {"int3", typeid(num3<int>), handlerForType<num3<int>>()},
        {"int4", typeid(num4<int>), handlerForType<num4<int>>()},
        {"double2", typeid(num2<double>), handlerForType<num2<double>>()},
        {"double3", typeid(num3<double>), handlerForType<num3<double>>()},
        {"double4", typeid(num4<double>), handlerForType<num4<double>>()},
        {"color", typeid(Color), handlerForType<Color>()},
    };
    for (const RegisteredType& row : table) {
        SCOPED_TRACE(row.name);
        const VarHandler* handler = gVarRegistry().getHandler(row.name);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler, row.handler);
        EXPECT_EQ(handler->typeName(), row.name);
        EXPECT_EQ(handler->typeInfo(), row.type);
    }
}

} // namespace
