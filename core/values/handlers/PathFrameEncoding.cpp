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

const std::string& childName(size_t index) {
    static const std::string none;
    return index == 0 ? kFrameDataChild : index == 1 ? kPathChild : none;
}

template <typename Frame> void frameToChild(const Var& parent, Var& child, size_t index) {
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

template <typename Frame, typename Path> void childToFrame(Var& child, Var& parent, size_t index) {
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

} // namespace

size_t VarPathFrame::childCount(const Var&) const {
    return 2;
}

std::string VarPathFrame::childType(size_t index) const {
    return index == 0 ? "keyData" : index == 1 ? "editablePath2" : "";
}

const std::string VarPathFrame::nameOfChild(size_t index) const {
    return childName(index);
}

void VarPathFrame::childToParent(Var& child, Var& parent, size_t index) const {
    childToFrame<PathFrame, EditablePath>(child, parent, index);
}

void VarPathFrame::parentToChild(const Var& parent, Var& child, size_t index) const {
    frameToChild<PathFrame>(parent, child, index);
}

nlohmann::json VarPathFrame::serialize_(const PathFrame& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["frameData"] = keyHandler().serialize_(value.key);
    document["path"] =
        static_cast<const VarEditablePath*>(handlerForType<EditablePath>())->serialize_(value.path);
    return document;
}

void VarPathFrame::deserialize_(const nlohmann::json& json, PathFrame& value) const {
    EditablePath path = readPath<EditablePath>(json);
    KeyData key = readKey(json);
    value.path = std::move(path);
    replaceKey(value.key, std::move(key));
}

size_t VarLegacyPathFrame::childCount(const Var&) const {
    return 2;
}

std::string VarLegacyPathFrame::childType(size_t index) const {
    return index == 0 ? "keyData" : index == 1 ? "editablePath" : "";
}

const std::string VarLegacyPathFrame::nameOfChild(size_t index) const {
    return childName(index);
}

void VarLegacyPathFrame::childToParent(Var& child, Var& parent, size_t index) const {
    childToFrame<LegacyPathFrame, LegacyEditablePath>(child, parent, index);
}

void VarLegacyPathFrame::parentToChild(const Var& parent, Var& child, size_t index) const {
    frameToChild<LegacyPathFrame>(parent, child, index);
}

nlohmann::json VarLegacyPathFrame::serialize_(const LegacyPathFrame& value) const {
    nlohmann::json document = nlohmann::json::object();
    document["frameData"] = keyHandler().serialize_(value.key);
    document["path"] = static_cast<const VarLegacyEditablePath*>(handlerForType<LegacyEditablePath>())
                           ->serialize_(value.path);
    return document;
}

void VarLegacyPathFrame::deserialize_(const nlohmann::json& json, LegacyPathFrame& value) const {
    LegacyEditablePath path = readPath<LegacyEditablePath>(json);
    KeyData key = readKey(json);
    value.path = path;
    replaceKey(value.key, std::move(key));
}
