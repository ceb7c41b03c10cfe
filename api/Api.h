#pragma once

#include <string>

class Attribute;
class CallbackManager;
class CommandManager;
class CommandRegistry;
class CompNode;
class Gui;
class NodeBase;
class Playback;
class Preferences;
class Scene;
class TextRegistry;

namespace orrery {
class PathManager;
}

// The application object as every part of the application reaches it: the engine services it owns, the
// current activity and, in the windowed programs, the interface hub and playback. Nothing handed out may
// be freed by the caller. GUI thread only.
class Api {
public:
    // The values of the current activity; render loops poll it between frames and stop at
    // RenderStopRequested.
    enum Activity : int {
        Idle = 0,
        ImportingFragment = 1,
        LoadingScene = 3,
        Pasting = 4,
        Duplicating = 5,
        Rendering = 6,
        RenderStopRequested = 7,
        UndoRedo = 8,
    };

    virtual ~Api();
    virtual Scene* scene() = 0;
    virtual CallbackManager* callbackManager() = 0;
    virtual CommandManager* commandManager() = 0;
    virtual CommandRegistry* commandRegistry() = 0;
    virtual Preferences* preferences() = 0;
    virtual TextRegistry* textRegistry() = 0;
    virtual orrery::PathManager* pathManager() = 0;
    virtual void setActivity(int activity) = 0;
    virtual int activity() = 0;
    // Null in a program without windows.
    virtual Gui* gui() = 0;
    virtual Playback* playback() = 0;

    // Graph-owned objects of the scene, null when absent. An attribute id may name a list element or a
    // compound's child ("points.2", "position.x"); an alias that is not active answers with its origin's
    // attribute.
    NodeBase* getNode(const std::string& id);
    CompNode* getComp();
    Attribute* getAttribute(const std::string& nodeId, const std::string& attrId);
};
