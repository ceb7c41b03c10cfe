#pragma once

#include "tests/support/TempDir.h"
#include "tests/support/UserFolders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orrery::test {

// A machine without a display: no DISPLAY, no Qt platform chosen, per-user folders and the temporary
// folder of the test's own. The scene is the hand-written fixture of four red squares, its render item
// writing into "items" of the work folder.
class CliFixture : public ::testing::Test {
protected:
    CliFixture();
    ~CliFixture() override;

    // A copy of the fixture as "squares.orr" in the folder (made when missing), by default "scene" of the
    // work folder; its render item writes into the items folder, by default "items" of the work folder.
    std::string writeScene(std::string folder = {}, std::string items = {}) const;

    UserFolders user;
    TempDir work;
    std::string temp;

private:
    std::optional<std::string> savedTemp_;
};

} // namespace orrery::test
