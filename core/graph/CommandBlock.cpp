#include "core/graph/CommandBlock.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

bool CommandBlock::sameCommand(const Command* earlier, const Command* later) {
    return earlier->name() == later->name() && earlier->canMergeWith(later);
}

CommandBlock::~CommandBlock() {
    for (auto& child : children_)
        child.reset();
}

std::string CommandBlock::name() const {
    return "block";
}

std::string CommandBlock::describe() const {
    if (description_ == "(AppLevel)")
        return {};
    return description_.empty() ? getFallbackDescription() : description_;
}

bool CommandBlock::addChild(Command* command) {
    if (!command)
        return false;
    Command* last = lastChild();
    if (last && sameCommand(last, command)) {
        last->merge(command);
        return false;
    }
    children_.emplace_back(command);
    return true;
}

Command* CommandBlock::lastChild() const {
    return children_.empty() ? nullptr : children_.back().get();
}

void CommandBlock::setDescription(std::string_view text) {
    if (!text.empty())
        description_ = fmt::format("({})", text);
}

std::string CommandBlock::getFallbackDescription() const {
    if (!fallbackDescription_.empty())
        return fallbackDescription_;
    if (name() != "block") {
        fallbackDescription_ = Command::describe();
        return fallbackDescription_;
    }
    std::string joined;
    for (const auto& child : children_) {
        const std::string description = child->describe();
        if (description.empty())
            continue;
        joined += (joined.empty() ? "" : ", ") + description;
    }
    fallbackDescription_ = joined.empty() ? "()" : joined;
    return fallbackDescription_;
}

void CommandBlock::printHierarchy(int level) {
    const std::string indent(static_cast<size_t>(2 * std::max(level, 0)), ' ');
    spdlog::debug("{}{}", indent, name());
    for (const auto& child : children_) {
        if (auto* block = dynamic_cast<CommandBlock*>(child.get()))
            block->printHierarchy(level + 1);
        else
            spdlog::debug("{}  {}", indent, child->name());
    }
}

void CommandBlock::onUndo() {
    willUndo();
    undoChildren();
    didUndo();
}

void CommandBlock::onRedo() {
    willRedo();
    redoChildren();
    didRedo();
}

void CommandBlock::undoChildren() {
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        (*child)->onUndo();
}

void CommandBlock::redoChildren() {
    for (const auto& child : children_)
        child->onRedo();
}

bool CommandBlock::canMergeWith(const Command* other) const {
    return mergeable && canMergeChildren(dynamic_cast<const CommandBlock*>(other));
}

bool CommandBlock::canMergeChildren(const CommandBlock* other) const {
    if (!other || other->children_.size() != children_.size())
        return false;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!sameCommand(children_[i].get(), other->children_[i].get()))
            return false;
    }
    return true;
}

bool CommandBlock::merge(Command* other) {
    auto* block = dynamic_cast<CommandBlock*>(other);
    if (!block)
        return false;
    for (size_t i = 0; i < children_.size() && i < block->children_.size(); ++i) {
        if (!children_[i]->merge(block->children_[i].get())) {
            spdlog::debug("Couldn't merge subcommands. Undo might result in unexpected behaviour.");
            return false;
        }
    }
    return true;
}

void CommandBlock::willUndo() {}
void CommandBlock::didUndo() {}
void CommandBlock::willRedo() {}
void CommandBlock::didRedo() {}

UndoBlockCommand::UndoBlockCommand() {
    mergeable = true;
}

UndoBlockCommand::~UndoBlockCommand() = default;
