#include "core/graph/PullDoubleList.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"

std::vector<double> pullDoubleList(const InputManager& manager, int id) {
    Attribute* list = manager.internal(id);
    if (!list)
        return {};
    std::vector<double> values(list->getChildren().size(), 0.0);
    for (size_t i = 0; i < values.size(); ++i)
        manager.pull<double>(list->getChildren()[i], values[i]);
    return values;
}
