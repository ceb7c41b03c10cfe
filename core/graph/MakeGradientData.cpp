#include "core/graph/MakeGradientData.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/InputManager.h"

#include <functional>

namespace orrery {

namespace {

struct Stop {
    int interpolation = 0;
    double position = 0.0;
    Color colour{};
};

// Walks the rows of a gradient list, reading each stop with `read`.
GradientData gradientOf(Attribute* attribute, bool invert,
                        const std::function<Stop(Attribute* const*)>& read) {
    GradientData gradient;
    if (!attribute || !attribute->definition() || !attribute->definition()->isList())
        return gradient;
    for (Attribute* row : attribute->getChildren()) {
        if (row->getChildren().size() < 3)
            break;
        const Stop stop = read(row->getChildren().data());
        gradient.addPoint(invert ? 1.0 - stop.position : stop.position, stop.colour,
                          static_cast<ColorData::Interpolation>(stop.interpolation));
    }
    return gradient;
}

} // namespace

GradientData MakeGradientDataExt(Attribute* attribute, const InputManager& inputManager, bool invert) {
    return gradientOf(attribute, invert, [&](Attribute* const* parts) {
        Stop stop;
        inputManager.pull(parts[0], stop.interpolation);
        inputManager.pull(parts[1], stop.position);
        inputManager.pull(parts[2], stop.colour);
        return stop;
    });
}

GradientData MakeGradientData(Attribute* attribute, const InputManager& inputManager) {
    return MakeGradientDataExt(attribute, inputManager, false);
}

GradientData MakeGradientData(Attribute* attribute) {
    return gradientOf(attribute, false, [](Attribute* const* parts) {
        return Stop{parts[0]->getValue().as<int>(), parts[1]->getValue().as<double>(),
                    parts[2]->getValue().as<Color>()};
    });
}

} // namespace orrery
