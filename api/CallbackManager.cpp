#include "api/CallbackManager.h"

#include "api/EventCallback.h"
#include "api/GraphicsViewportDelegate.h"
#include "core/graph/AttributePath.h"
#include "core/graph/GraphCallbackDelegate.h"
#include "core/scene/SceneCallbackDelegate.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

// The graph's reports arrive here and leave as the hub's signals, attribute events and viewport calls.
class CallbackManager::GraphReports : public GraphCallbackDelegate {
public:
    explicit GraphReports(CallbackManager& hub) : hub_(hub) {}

    void attrChanged(const std::string& nodeId, const std::string& attrId) override {
        hub_.reportAttrChanged(nodeId, attrId);
    }
    void attrConnected(const std::string& sourceNodeId, const std::string& sourceAttrId,
                       const std::string& targetNodeId, const std::string& targetAttrId) override {
        if (hub_.signalsOn())
            emit hub_.attrConnected(sourceNodeId, sourceAttrId, targetNodeId, targetAttrId);
    }
    void attrDisconnected(const std::string& sourceNodeId, const std::string& sourceAttrId,
                          const std::string& targetNodeId, const std::string& targetAttrId) override {
        if (hub_.signalsOn())
            emit hub_.attrDisconnected(sourceNodeId, sourceAttrId, targetNodeId, targetAttrId);
    }
    void nodeParentChanged(const std::string& nodeId, const std::string& previousParentId) override {
        if (hub_.signalsOn())
            emit hub_.nodeParentChanged(nodeId, previousParentId);
    }
    void nodeOrderChanged(const std::string& nodeId, const std::string& referenceId) override {
        if (hub_.signalsOn())
            emit hub_.nodeOrderChanged(nodeId, referenceId);
    }
    void nodeAdded(const std::string& nodeId) override {
        if (hub_.signalsOn())
            emit hub_.nodeAdded(nodeId);
        hub_.tellViewports([&](GraphicsViewportDelegate* viewport) { viewport->nodeAdded(nodeId); });
    }
    void nodeRemoved(const std::string& nodeId) override {
        if (hub_.signalsOn())
            emit hub_.nodeRemoved(nodeId);
    }
    void nodeAboutToBeRemoved(const std::string& nodeId) override {
        if (hub_.signalsOn())
            emit hub_.nodeAboutToBeRemoved(nodeId);
        hub_.tellViewports([&](GraphicsViewportDelegate* viewport) { viewport->willRemoveNode(nodeId); });
    }
    void dirtyPropagationFinished() override {
        if (hub_.signalsOn())
            emit hub_.dirtyPropagationFinished();
        hub_.tellViewports([](GraphicsViewportDelegate* viewport) { viewport->dirtyPropagationFinished(); });
    }

private:
    CallbackManager& hub_;
};

// The scene's own reports leave as the hub's signals.
class CallbackManager::SceneReports : public SceneCallbackDelegate {
public:
    explicit SceneReports(CallbackManager& hub) : hub_(hub) {}

    void nodeRenamed(const std::string& nodeId) override {
        if (hub_.signalsOn())
            emit hub_.nodeRenamed(nodeId);
    }
    void compCreated(const std::string& nodeId) override {
        if (hub_.signalsOn())
            emit hub_.compCreated(nodeId);
    }
    void compRemoved(const std::string& nodeId) override {
        if (hub_.signalsOn())
            emit hub_.compRemoved(nodeId);
    }
    // Assets load while a read has the hub muted: their progress is what the user watches meanwhile.
    void assetLoaded(int index, int count) override { emit hub_.assetLoaded(index, count); }
    void nodeTaken() override {
        if (hub_.signalsOn())
            emit hub_.nodeTaken();
    }

private:
    CallbackManager& hub_;
};

CallbackManager::CallbackManager(QObject* parent)
    : QObject(parent), graphReports_(std::make_unique<GraphReports>(*this)),
      sceneReports_(std::make_unique<SceneReports>(*this)), futurePoll_(new QTimer(this)) {
    // Only a running event loop drives the poll; without one the event-queue flush runs the tasks.
    futurePoll_->setInterval(10);
    connect(futurePoll_, &QTimer::timeout, this, &CallbackManager::runFinishedFutureTasks);
}

CallbackManager::~CallbackManager() = default;

GraphCallbackDelegate* CallbackManager::graphDelegate() {
    return graphReports_.get();
}

SceneCallbackDelegate* CallbackManager::sceneDelegate() {
    return sceneReports_.get();
}

void CallbackManager::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void CallbackManager::setSignalsAllowed(bool allowed) {
    signalsAllowed_ = allowed;
}

EventCallback& CallbackManager::onAttrChange(const std::string& path) {
    std::unique_ptr<EventCallback>& event = attrEvents_[path];
    if (!event)
        event = std::make_unique<EventCallback>();
    return *event;
}

void CallbackManager::addViewportDelegate(GraphicsViewportDelegate* delegate) {
    if (std::find(viewportDelegates_.begin(), viewportDelegates_.end(), delegate) == viewportDelegates_.end())
        viewportDelegates_.push_back(delegate);
}

void CallbackManager::removeViewportDelegate(GraphicsViewportDelegate* delegate) {
    std::erase(viewportDelegates_, delegate);
}

void CallbackManager::tellViewports(const std::function<void(GraphicsViewportDelegate*)>& call) {
    if (!enabled_)
        return;
    const std::vector<GraphicsViewportDelegate*> delegates = viewportDelegates_;
    for (GraphicsViewportDelegate* delegate : delegates) {
        if (std::find(viewportDelegates_.begin(), viewportDelegates_.end(), delegate) !=
            viewportDelegates_.end())
            call(delegate);
    }
}

void CallbackManager::reportAttrChanged(const std::string& nodeId, const std::string& attrId) {
    if (!signalsOn())
        return;
    emit attrChanged(nodeId, attrId);
    const auto event = attrEvents_.find(AttributePath(nodeId, attrId).toString());
    if (event != attrEvents_.end())
        emit event->second->onEvent();
}

void CallbackManager::registerFutureTask(std::future<void>& future, std::function<void()> step) {
    futureTasks_.push_back({std::move(future), std::move(step)});
    if (QCoreApplication::instance() && !futurePoll_->isActive())
        futurePoll_->start();
}

void CallbackManager::runFinishedFutureTasks() {
    // A step may register further tasks: they wait for the next run.
    std::vector<std::function<void()>> ready;
    for (auto task = futureTasks_.begin(); task != futureTasks_.end();) {
        if (!task->future.valid() ||
            task->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(std::move(task->step));
            task = futureTasks_.erase(task);
        } else {
            ++task;
        }
    }
    if (futureTasks_.empty())
        futurePoll_->stop();
    for (const std::function<void()>& step : ready) {
        if (step)
            step();
    }
}

void CallbackManager::runAllFutureTasks() {
    while (!futureTasks_.empty()) {
        for (FutureTask& task : futureTasks_) {
            if (task.future.valid())
                task.future.wait();
        }
        runFinishedFutureTasks();
    }
}

void CallbackManager::onSceneWillChange() {
    if (signalsOn())
        emit sceneWillChange();
}

void CallbackManager::onSceneChanged() {
    if (signalsOn())
        emit sceneChanged();
}

void CallbackManager::onCompChanged() {
    if (signalsOn())
        emit compChanged();
    tellViewports([](GraphicsViewportDelegate* viewport) { viewport->compositionChanged(); });
}

void CallbackManager::onSelectionChanged() {
    if (signalsOn())
        emit selectionChanged();
}

void CallbackManager::onFileRead() {
    if (signalsOn())
        emit fileRead();
}

void CallbackManager::onFileSaved() {
    if (signalsOn())
        emit fileSaved();
}

void CallbackManager::onFileImported() {
    if (signalsOn())
        emit fileImported();
}

void CallbackManager::onAssetUpdated(const std::string& nodeId) {
    if (signalsOn())
        emit assetUpdated(nodeId);
}

void CallbackManager::onFinishLoadAsset(const std::string& uri) {
    if (signalsOn())
        emit finishLoadAsset(uri);
}

void CallbackManager::onPreferenceChanged(const std::string& key) {
    if (signalsOn())
        emit preferenceChanged(key);
}

void CallbackManager::onTagSelectionChanged(std::uint64_t count) {
    if (signalsOn())
        emit tagSelectionChanged(count);
}

void CallbackManager::onAttributeListIndexAdded(const std::string& nodeId, const std::string& attrId) {
    if (signalsOn())
        emit attributeListIndexAdded(nodeId, attrId);
}

void CallbackManager::onAttributeListIndexDeleted(const std::string& nodeId, const std::string& attrId) {
    if (signalsOn())
        emit attributeListIndexDeleted(nodeId, attrId);
}
