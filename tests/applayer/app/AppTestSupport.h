#pragma once

#include "api/CommandAdapter.h"
#include "applayer/analytics/IAnalytics.h"
#include "applayer/app/DesktopApp.h"
#include "core/graph/Command.h"
#include "tests/core/scene/ShippedDefinitions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UserFolders.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orrery::test {

// Writes what it is told into a journal: "firstRun true", "endSession", ...
class RecordingAnalytics : public IAnalytics {
public:
    explicit RecordingAnalytics(std::vector<std::string>& journal) : journal_(journal) {}
    void setReportingEnabled(bool) override {}
    bool isReportingEnabled() override { return false; }
    void startSession() override { journal_.push_back("startSession"); }
    void endSession() override { journal_.push_back("endSession"); }
    void setFirstRun(bool firstRun) override {
        journal_.push_back(firstRun ? "firstRun true" : "firstRun false");
    }
    bool isFirstRun() override { return false; }
    void waitForPending() override {}
    void sendEvent(const std::string&, const std::string&, std::optional<std::string>,
                   std::optional<int>) override {}

private:
    std::vector<std::string>& journal_;
};

// A command of a given name that writes its name and its text, int and bool arguments into a journal
// ("deserialize action=1 data=... sceneFile=..."), then runs a step, and is recorded.
class RecordingCommand : public Command, public CommandAdapter {
public:
    RecordingCommand(std::string name, std::vector<std::string>& journal, std::function<void()> step)
        : name_(std::move(name)), journal_(journal), step_(std::move(step)) {}
    std::string name() const override { return name_; }
    void execute() override;

private:
    std::string name_;
    std::vector<std::string>& journal_;
    std::function<void()> step_;
};

// A program's application object, which may set up the last project.
class ProgramApp : public DesktopApp {
public:
    using DesktopApp::DesktopApp;
    using DesktopApp::initialiseProjectDescription;
};

// The application object of a test: per-user folders of its own, the shipped node definitions, a
// recording analytics sender and, in the real registry, recording commands under the names that the
// application object runs ("deserialize", "setProjectDescription") and "step"; each runs the test's
// step while it executes (the command manager is busy then). V8 starts once per process, so a test makes
// one application object.
class AppTest : public LogCaptureTest {
public:
    void start();
    void registerRecordingCommand(const std::string& name);
    // Runs "step" with a new argument, leaving an undo entry.
    void edit();

    UserFolders user;
    ShippedDefinitions definitions;
    // What the commands ran, and what the usage-reporting sender was told.
    std::vector<std::string> journal;
    std::vector<std::string> reports;
    std::function<void()> step;
    std::unique_ptr<ProgramApp> app;
};

} // namespace orrery::test
