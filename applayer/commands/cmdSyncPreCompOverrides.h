#pragma once

#include "applayer/commands/ApiCommandBlock.h"
#include "core/graph/AttributePath.h"
#include "core/values/Var.h"

#include <utility>
#include <vector>

class CompositionReference;

// "syncPreCompOverrides": gives every pre-composition layer below the node "compId" (not looking inside
// those layers) an override entry, connected from the composition's own entry, for each override its
// composition declares and the layer still lacks. A new entry starts with the exposed attribute's value.
class cmdSyncPreCompOverrides : public ApiCommandBlock {
public:
    static constexpr const char* commandName = "syncPreCompOverrides";

    explicit cmdSyncPreCompOverrides(Api* api);
    ~cmdSyncPreCompOverrides() override;

    void execute() override;
    std::string name() const override;

protected:
    void didRedo() override;

private:
    void synchronise(CompositionReference* reference);

    // The starting values are written outside the steps; redo recreates the entries without them, so they
    // are written again.
    std::vector<std::pair<AttributePath, Var>> startingValues;
};
