#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class EventCallback;
class GraphCallbackDelegate;
class GraphicsViewportDelegate;
class SceneCallbackDelegate;
class QTimer;

// The application's signal hub. As the delegate of the scene and its graph it turns each report into a
// signal, the EventCallback of the changed attribute's path and, for the viewports, a delegate call; the
// emitters (onSceneWillChange, ...) broadcast the signal of the same event. Two switches silence it:
// setEnabled(false), while a scene is rebuilt or a render runs, silences everything but the asset-loading
// progress;
// setSignalsAllowed(false), during playback, silences signals and attribute events but lets viewports hear.
// Silenced events are dropped. GUI thread only; signals are delivered on it.
class CallbackManager : public QObject {
    Q_OBJECT

public:
    explicit CallbackManager(QObject* parent = nullptr);
    ~CallbackManager() override;

    // What the application installs in the scene's graph and in the scene.
    GraphCallbackDelegate* graphDelegate();
    SceneCallbackDelegate* sceneDelegate();

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setSignalsAllowed(bool allowed);
    bool signalsAllowed() const { return signalsAllowed_; }

    // The change event of one attribute path (node id "." attribute id), made on first request and kept
    // for the whole run.
    EventCallback& onAttrChange(const std::string& path);

    // Delegates are not owned; a delegate removes itself before it goes.
    void addViewportDelegate(GraphicsViewportDelegate* delegate);
    void removeViewportDelegate(GraphicsViewportDelegate* delegate);

    // Takes the future over. The step runs on this thread once the future is ready, when the finished
    // tasks are run: by an event loop, when the program runs one, and at every flush of the engine's event
    // queue (which the application object hands to runFinishedFutureTasks), so that a program without an
    // event loop gets them too.
    void registerFutureTask(std::future<void>& future, std::function<void()> step);
    // Runs, in the order of registration, the steps whose futures are ready.
    void runFinishedFutureTasks();
    // Waits for every registered future and runs its step, also for tasks that steps register: a program
    // without an event loop renders only once its assets have loaded.
    void runAllFutureTasks();

    void onSceneWillChange();
    void onSceneChanged();
    void onCompChanged();
    void onSelectionChanged();
    void onFileRead();
    void onFileSaved();
    void onFileImported();
    void onAssetUpdated(const std::string& nodeId);
    void onFinishLoadAsset(const std::string& uri);
    void onPreferenceChanged(const std::string& key);
    void onTagSelectionChanged(std::uint64_t count);
    void onAttributeListIndexAdded(const std::string& nodeId, const std::string& attrId);
    void onAttributeListIndexDeleted(const std::string& nodeId, const std::string& attrId);

signals:
    void sceneWillChange();
    void sceneChanged();
    void compChanged();
    void selectionChanged();
    void fileRead();
    void fileSaved();
    void fileImported();
    void assetUpdated(const std::string& nodeId);
    void finishLoadAsset(const std::string& uri);
    void preferenceChanged(const std::string& key);
    void tagSelectionChanged(std::uint64_t count);
    void attributeListIndexAdded(const std::string& nodeId, const std::string& attrId);
    void attributeListIndexDeleted(const std::string& nodeId, const std::string& attrId);

    // The graph's reports.
    void attrChanged(const std::string& nodeId, const std::string& attrId);
    void attrConnected(const std::string& sourceNodeId, const std::string& sourceAttrId,
                       const std::string& targetNodeId, const std::string& targetAttrId);
    void attrDisconnected(const std::string& sourceNodeId, const std::string& sourceAttrId,
                          const std::string& targetNodeId, const std::string& targetAttrId);
    void nodeParentChanged(const std::string& nodeId, const std::string& previousParentId);
    void nodeOrderChanged(const std::string& nodeId, const std::string& referenceId);
    void nodeAdded(const std::string& nodeId);
    void nodeAboutToBeRemoved(const std::string& nodeId);
    void nodeRemoved(const std::string& nodeId);
    void dirtyPropagationFinished();

    // The scene's reports.
    void nodeRenamed(const std::string& nodeId);
    void compCreated(const std::string& nodeId);
    void compRemoved(const std::string& nodeId);
    // Progress of a scene read: the asset just made (counted from 0) of count; heard also while muted.
    void assetLoaded(int index, int count);
    void nodeTaken();

private:
    class GraphReports;
    class SceneReports;
    struct FutureTask {
        std::future<void> future;
        std::function<void()> step;
    };

    bool signalsOn() const { return enabled_ && signalsAllowed_; }
    // Calls the function on a copy of the delegate list, so that delegates may come and go meanwhile.
    void tellViewports(const std::function<void(GraphicsViewportDelegate*)>& call);
    void reportAttrChanged(const std::string& nodeId, const std::string& attrId);

    bool enabled_ = true;
    bool signalsAllowed_ = true;
    std::unique_ptr<GraphReports> graphReports_;
    std::unique_ptr<SceneReports> sceneReports_;
    std::unordered_map<std::string, std::unique_ptr<EventCallback>> attrEvents_;
    std::vector<GraphicsViewportDelegate*> viewportDelegates_;
    std::vector<FutureTask> futureTasks_;
    QTimer* futurePoll_;
};
