#include "core/script/DefaultExpressions.h"

#include "core/graph/Attribute.h"
#include "core/values/VarHandler.h"

namespace orrery {
namespace {

const std::string kPointText = "function getValue() {\n"
                               "    // return [100,200]; // will also work\n"
                               "    return {\"x\":100, \"y\": 200};\n"
                               "}\n"
                               "getValue();";
const std::string kColorText = "function getValue() {\n"
                               "    // \"a\" (alpha) is optional.\n"
                               "    return {\"r\":255, \"g\": 36, \"b\": 224, \"a\": 255};\n"
                               "}\n"
                               "getValue();";
const std::string kPathText = "function getPath() {\n"
                              "    var path = new orrery.Path();\n"
                              "    path.addEllipse(0,0,200,200);\n"
                              "    return path;\n"
                              "}\n"
                              "getPath();";

} // namespace

std::string defaultExpressionForType(Attribute* attribute) {
    const std::string type = attribute->getValue().handler()->typeName();
    if (type == "double2" || type == "int2")
        return kPointText;
    if (type == "color")
        return kColorText;
    if (type == "polyMesh")
        return kPathText;
    return {};
}

} // namespace orrery
