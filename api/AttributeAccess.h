#pragma once

#include "core/values/Var.h"

#include <string>

class Api;
class Attribute;
class NodeBase;
struct AttributePath;

namespace orrery {

// Sets the attribute directly, without a command and so without an undo entry; the graph's change
// notices follow as for any edit. A missing node or attribute logs one debug line.
void setAttr(Api* api, const std::string& nodeId, const std::string& attrId, Var value);
void setAttr(Api* api, const NodeBase* node, const std::string& attrId, Var value);
void setAttr(Api* api, const AttributePath& path, Var value);
void setAttr(Api* api, Attribute* attribute, Var value);

// The attribute's current value; the invalid value (and a debug line) when the node or the attribute is
// missing.
const Var& getAttr(Api* api, const std::string& nodeId, const std::string& attrId);
// The value at a frame: what the animation curve feeding the attribute gives there, else the current
// value.
Var getAttr(Api* api, const std::string& nodeId, const std::string& attrId, int frame);

// The attribute addressed by an attribute id or by a scripting path, whose leading segments name the
// attributes through which sub-nodes hang on the node ("materials.0.color"); null when there is none.
Attribute* getScriptingAttr(Api* api, const std::string& nodeId, const std::string& path);

} // namespace orrery
