#include "core/values/VarTyped.h"
#include "core/values/handlers/AnimationHandlers.h"
#include "core/values/handlers/JsonElements.h"
#include "core/values/handlers/PathHandlers.h"

#include <cstdint>
#include <utility>

using orrery::editable::EditablePath;
using orrery::editable::PathFrame;
using orrery::json::findMember;

namespace {

const std::string kFrameDataChild = "frameData";
const std::string kPathChild = "path";

const VarKeyData& keyHandler() {
    return static_cast<const VarKeyData&>(*handlerForType<KeyData>());
}

// The key record read from "frameData", or from the older "frame" number, or a new one.
KeyData readKey(const nlohmann::json& json) {
    KeyData key(true);
    if (const auto* frameData = findMember(json, "frameData")) {
        Var target(&key);
        keyHandler().deserialize(*frameData, target);
    } else if (const auto* frame = findMember(json, "frame")) {
        key.numValue = static_cast<double>(orrery::json::readInt(*frame));
    }
    return key;
}

// The frame's id lives in its key record, and a read must not change it.
void replaceKey(KeyData& key, KeyData&& read) {
    const uint32_t frameId = key.uid;
    key = std::move(read);
    key.uid = frameId;
}

template <typename Path> Path readPath(const nlohmann::json& json) {
    Path path;
    if (const auto* stored = findMember(json, "path")) {
        Var target(&path);
        handlerForType<Path>()->deserialize(*stored, target);
    }
    return path;
}

} // namespace

template <typename Frame, typename Path> size_t VarPathFrameKind<Frame, Path>::childCount(const Var&) const {
    return 2;
}

template <typename Frame, typename Path>
std::string VarPathFrameKind<Frame, Path>::childType(size_t index) const {
    return index == 0 ? "keyData" : index == 1 ? handlerForType<Path>()->typeName() : "";
}

template <typename Frame, typename Path>
const std::string VarPathFrameKind<Frame, Path>::nameOfChild(size_t index) const {
    return index == 0 ? kFrameDataChild : index == 1 ? kPathChild : std::string();
}

template <typename Frame, typename Path>
void VarPathFrameKind<Frame, Path>::childToParent(Var& child, Var& parent, size_t index) const {
    if (index > 1)
        return;
    Frame* frame = parent.as_ptr<Frame>();
    if (!frame)
        return;
    if (index == 0)
        frame->key = child.as<KeyData>();
    else
        frame->path = child.as<Path>();
}

template <typename Frame, typename Path>
void VarPathFrameKind<Frame, Path>::parentToChild(const Var& parent, Var& child, size_t index) const {
    if (index > 1)
        return;
    const Frame* frame = parent.as_ptr<Frame>();
    if (!frame)
        return;
    if (index == 0)
        child.set_value(frame->key);
    else
        child.set_value(frame->path);
}

template <typename Frame, typename Path>
nlohmann::json VarPathFrameKind<Frame, Path>::serialize_(const Frame& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["frameData"] = keyHandler().serialize_(value.key);
    document["path"] =
        static_cast<const VarTypedHandler<Path>*>(handlerForType<Path>())->serialize_(value.path);
    return document;
}

template <typename Frame, typename Path>
void VarPathFrameKind<Frame, Path>::deserialize_(const nlohmann::json& json, Frame& value) const {
    Path path = readPath<Path>(json);
    KeyData key = readKey(json);
    value.path = std::move(path);
    replaceKey(value.key, std::move(key));
}

template struct VarPathFrameKind<LegacyPathFrame, LegacyEditablePath>;
template struct VarPathFrameKind<PathFrame, EditablePath>;
