#pragma once

#include "core/scene/s11n/File.h"
#include "core/scene/s11n/Migration.h"

#include <string>
#include <utility>

namespace orrery::test {

// Every migration step, whatever the file's version: what a file of the oldest version goes through.
// The version stays as written. The steps that need node types look them up in the current node
// registry.
inline void runEveryMigrationStep(s11n::File& file) {
    std::string version = std::move(file.version);
    file.version.clear();
    file.migrated = false;
    orrery::migrateFile(file);
    file.version = std::move(version);
}

} // namespace orrery::test
