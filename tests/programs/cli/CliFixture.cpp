#include "tests/programs/cli/CliFixture.h"

#include "tests/support/TestData.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace orrery::test {

CliFixture::CliFixture() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        unsetenv(name);
    if (const char* saved = std::getenv("TMPDIR"))
        savedTemp_ = saved;
    temp = work.file("tmp");
    std::filesystem::create_directories(temp);
    setenv("TMPDIR", temp.c_str(), 1);
}

CliFixture::~CliFixture() {
    if (savedTemp_)
        setenv("TMPDIR", savedTemp_->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

std::string CliFixture::writeScene(std::string folder, std::string items) const {
    if (folder.empty())
        folder = work.file("scene");
    if (items.empty())
        items = work.file("items");
    nlohmann::json scene = nlohmann::json::parse(readFile(dataPath("scene/duplicated-squares.orr")));
    for (nlohmann::json& node : scene["nodes"]) {
        if (node["nodeId"] == "renderQueueItem#1")
            node["attributes"]["filePath"] = {{"value", items}, {"varType", "string"}};
    }
    const std::filesystem::path where(folder);
    std::filesystem::create_directories(where);
    const std::string path = (where / "squares.orr").string();
    writeFile(path, scene.dump(4));
    return path;
}

} // namespace orrery::test
