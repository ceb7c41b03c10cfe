#pragma once

#include "tests/applayer/app/AppTestSupport.h"
#include "tests/support/TempDir.h"

#include <string>

class CompNode;
class NodeBase;

namespace orrery::test {

// Render-queue items under the scene's render queue, each with a PNG render node and the 4 x 2
// composition (frames 0 to 9, playback 2 to 4) as its target, writing into the test's folder.
class RenderQueueTest : public AppTest {
protected:
    void SetUp() override;

    // An item named name rendering frames first to last, with padding 4.
    NodeBase* item(const std::string& name, int first = 7, int last = 7);

    TempDir out;
    CompNode* comp = nullptr;
};

} // namespace orrery::test
