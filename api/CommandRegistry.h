#pragma once

#include "core/values/Var.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class Api;
class Command;
class CommandManager;

// The application's named commands: each name keeps, for the whole run, the factory that builds a fresh
// command from the application interface and the argument map of one request. Registering a name twice
// keeps the first factory and logs an error. GUI thread only.
class CommandRegistry {
public:
    using ArgumentMap = std::unordered_map<std::string, Var>;
    // The caller owns the command it returns.
    using Factory = std::function<Command*(Api*, const ArgumentMap&)>;

    explicit CommandRegistry(Api* api);
    ~CommandRegistry();
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    void registerCommand(const std::string& name, const Factory& factory);

    // Registers T under its registry name, the static text T::commandName: each request builds a T from
    // the Api and hands it the request's arguments (CommandAdapter::setArgs).
    template <typename T> void registerCommand() {
        registerCommand(std::string(T::commandName), [](Api* api, const ArgumentMap& args) -> Command* {
            auto command = std::make_unique<T>(api);
            command->setArgs(args);
            return command.release();
        });
    }

    // Builds the named command and runs it through the command manager: undoable, and a child step when
    // a command block is running. Returns the command's result; the invalid value when it set none, did
    // not run, or the name is not registered (which logs an error).
    Var runCommand(CommandManager* manager, const std::string& name, const ArgumentMap& args);

private:
    Api* api_;
    std::unordered_map<std::string, Factory> factories_;
};
