#include "applayer/app/ShaderProvider.h"

#include "api/Api.h"
#include "api/PathManager.h"
#include "core/graph/Attribute.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"
#include "core/util/FileText.h"
#include "include/effects/SkRuntimeEffect.h"

#include <QFileSystemWatcher>
#include <QString>

#include <spdlog/spdlog.h>

#include <array>

namespace orrery {

namespace {

constexpr std::array<const char*, 3> shaderFiles{"Shaders/PerlinNoise3D.sksl", "Shaders/SimplexNoise3D.sksl",
                                                 "Shaders/CellularNoise2x2x2.sksl"};

void markOutputsDirty(Api* api, const std::vector<NodeBase*>& nodes, const std::string& type) {
    for (NodeBase* node : nodes) {
        if (node->getType() == type) {
            if (Attribute* out = api->getAttribute(node->getId(), "out"))
                out->markDirty(false);
        }
        if (node->hierarchy())
            markOutputsDirty(api, node->hierarchy()->getChildNodes(), type);
    }
}

} // namespace

ShaderProvider::ShaderProvider(Api* api)
    : effects_(shaderFiles.size()), watcher_(std::make_unique<QFileSystemWatcher>()), api_(api) {
    for (const char* file : shaderFiles)
        watcher_->addPath(QString::fromStdString(PathManager::assetFile(file)));
    QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged,
                     [this](const QString& path) { markAsDirty(path.toStdString()); });
}

ShaderProvider::~ShaderProvider() = default;

sk_sp<SkRuntimeEffect> ShaderProvider::getShader(ShaderType type) {
    if (type < 0 || static_cast<size_t>(type) >= effects_.size())
        return nullptr;
    if (effects_[type])
        return effects_[type];
    return loadShaderFromDisk(type);
}

sk_sp<SkRuntimeEffect> ShaderProvider::loadShaderFromDisk(ShaderType type) {
    const std::string text = textFromFile(PathManager::assetFile(shaderFiles[type])).value_or("");
    if (text.empty())
        return nullptr;
    SkRuntimeEffect::Result compiled = SkRuntimeEffect::MakeForShader(SkString(text.c_str()));
    effects_[type] = std::move(compiled.effect);
    if (!effects_[type])
        spdlog::error("SkSL: {}", compiled.errorText.c_str());
    return effects_[type];
}

void ShaderProvider::registerNodeTypeDependency(const std::string& nodeType) {
    nodeTypes_.insert(nodeType);
}

void ShaderProvider::markAsDirty(const std::string& path) {
    size_t index = 0;
    while (index < shaderFiles.size() && PathManager::assetFile(shaderFiles[index]) != path)
        ++index;
    if (index == shaderFiles.size()) {
        spdlog::error("Couldn't find shader at path {}", path);
        return;
    }
    if (Scene* scene = api_->scene()) {
        for (const std::string& type : nodeTypes_)
            markOutputsDirty(api_, scene->graph()->topLevelNodes(), type);
    }
    loadShaderFromDisk(static_cast<ShaderType>(index));
}

} // namespace orrery
