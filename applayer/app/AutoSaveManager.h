#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CallbackManager;
class DesktopApp;

// Reminds the user to save, or writes timed copies of the open scene into an auto-save folder, as the
// preferences "autoSaveMode" (0 off, 1 reminders, 2 copies), "autoSaveInterval" (minutes) and
// "autoSaveSubFolders" (dated sub-folders) ask. Everything it reports goes to the log. GUI thread only.
class AutoSaveManager : public QObject {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit AutoSaveManager(DesktopApp* api, Clock clock = std::chrono::system_clock::now);
    ~AutoSaveManager() override;

    // Rebuilds the timer and the handlers for the current "autoSaveMode", announcing the mode.
    void setupConnections();
    // What each timer tick does: a reminder or a copy, or a warning for a scene that was never saved.
    void tick();

private:
    void startTimer();
    void autoSave(const std::string& scenePath);
    void issueReminder() const;
    void fileSavedOrRead();
    int intPreference(const std::string& key) const;
    // In 100-nanosecond units.
    std::int64_t now() const;

    CallbackManager* callbackManager;
    std::vector<QMetaObject::Connection> connections;
    DesktopApp* api;
    QTimer timer;
    std::int64_t lastSaveTime = 0;
    std::optional<std::int32_t> lastAutoSaveHash;
    Clock clock_;
};
