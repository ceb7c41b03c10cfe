#pragma once

#include "api/AppBase.h"

#include <functional>
#include <memory>
#include <string>

namespace orrery {
class IAnalytics;
class JSEngine;
} // namespace orrery

// The application object of the three programs: the engine services of AppBase, the script engine and
// the usage-reporting sender, and the document operations (new scene, reading, writing and exporting
// scene files, importing fragments). Each program derives its own object from it; the windowed ones also
// answer gui() and playback(), which are null here. Scene files are written whole or not at all: a
// failed write keeps the old file.
//
// The constructor runs the start-up steps whose classes exist: the application paths, the first-run
// test, the preferences, the default palettes, the script engine, the asset-loaded handler, the image
// cache size and its handler, and the style handler. Still to come with their classes: the clipboard
// manager, the file and cloud-spreadsheet asset providers, the texture and shader providers, the file
// dialogs' last open folder, the visual design (with setUX) and the window-layout rebuild of the style
// handler; saving the window layout comes with the docking windows.
class DesktopApp : public AppBase {
public:
    explicit DesktopApp(std::unique_ptr<orrery::IAnalytics> analytics);
    // Destroys the scene first, writes the preferences when they changed, then frees its members.
    ~DesktopApp() override;

    // Replaces the scene by the scene file; false, with the scene and the undo history untouched, while a
    // command runs, when the file cannot be read or is not a scene file. A file from a newer program is
    // read after a warning; one from an older program is marked converted and located under its stem,
    // " [Converted]" and its extension, so that it is never written over.
    virtual bool loadScene(const std::string& path);
    // Writes the scene in the layout of the preference "jsonFormat". Unless asCopy, the path becomes the
    // scene's location and the scene counts as saved.
    virtual bool saveScene(const std::string& path, bool asCopy);
    // Writes the selected nodes as a fragment, on one line.
    virtual bool exportSelected(const std::string& path);
    // Adds the fragment's nodes to the scene as one undoable step (the command "deserialize").
    virtual bool importScene(const std::string& path);
    // False, after the command manager's busy message as a warning, while a command runs.
    virtual bool attemptSceneChange();
    virtual void resetScene();
    // Ends the usage session when the scene may be left.
    virtual bool attemptToClose();

    // Sets the scene up anew from the default-scene preferences, without announcements, undo history or
    // save index changes.
    void newScene();
    void updateSaveIndex();
    // Applies the style preferences to the visual design; nothing without one.
    void setupStyle();

    orrery::JSEngine* jsEngine() const { return jsEngine_.get(); }
    orrery::IAnalytics* analytics() const { return analytics_.get(); }

    // Set once, when the desktop program is about to quit.
    bool closing = false;
    // The command manager's hash when the scene was last read, reset or saved to its location; the scene
    // has unsaved changes while the current hash differs.
    int saveIndex = -1;

protected:
    // Loads the settings of the last project used, when that project still exists.
    void initialiseProjectDescription();

private:
    // The bracket around every read or reset: activity, announcements, muted signals, emptied undo history.
    void changeScene(const std::function<void()>& change);
    bool refuseWhileBusy();
    void applyImageCacheSize();

    std::unique_ptr<orrery::JSEngine> jsEngine_;
    std::unique_ptr<orrery::IAnalytics> analytics_;
    // The preferences as read at start-up, to write them back only when they changed.
    std::string loadedPreferences_;
};
