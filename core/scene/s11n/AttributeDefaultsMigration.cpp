#include "core/scene/s11n/AttributeDefaultsMigration.h"

#include "core/scene/s11n/File.h"
#include "core/scene/s11n/RecordEdits.h"
#include "core/values/Color.h"
#include "core/values/Num.h"
#include "core/values/Var.h"

#include <functional>
#include <unordered_set>

namespace orrery {
namespace {

void forEachOfType(s11n::File& file, const std::string& type, const std::function<void(s11n::Node&)>& visit) {
    for (s11n::Node& node : file.nodes) {
        if (node.nodeType == type)
            visit(node);
    }
}

void add(s11n::Node& node, const std::string& attrId, const Var& value) {
    if (!node.attributes.count(attrId))
        setAttributeValue(node, attrId, value);
}

// Calls convert with the value of an existing attribute.
void convert(s11n::Node& node, const std::string& attrId, const std::function<Var(const Var&)>& convert) {
    if (const auto found = node.attributes.find(attrId); found != node.attributes.end())
        found->second.value = convert(found->second.value);
}

} // namespace

void scalePathDistributionLength(s11n::File& file) {
    forEachOfType(file, "pathDistribution", [](s11n::Node& node) {
        convert(node, "length", [](const Var& length) { return Var(length.as<double>() * 100.0); });
    });
}

void invertPathfinderFlip(s11n::File& file) {
    forEachOfType(file, "pathfinder", [](s11n::Node& node) {
        convert(node, "flip", [](const Var& flip) { return Var(!flip.as<bool>()); });
    });
}

void splitCogwheelRadii(s11n::File& file) {
    forEachOfType(file, "cogwheelShape", [](s11n::Node& node) {
        const auto outer = node.attributes.find("radiusOuter");
        const auto inner = node.attributes.find("radiusInner");
        if (outer == node.attributes.end() || inner == node.attributes.end())
            return;
        const double outerValue = outer->second.value.as<double>();
        const double innerValue = inner->second.value.as<double>();
        s11n::Attribute copy = outer->second;
        copy.value = Var((innerValue + outerValue) * 0.5);
        node.attributes.insert_or_assign("radius", copy);
        copy.value = Var(outerValue - innerValue);
        node.attributes.insert_or_assign("thickness", std::move(copy));
    });
}

void addArcBezier(s11n::File& file) {
    forEachOfType(file, "arcShape", [](s11n::Node& node) { add(node, "bezier", Var(false)); });
}

void addSuperEllipseDefaults(s11n::File& file) {
    forEachOfType(file, "superEllipseShape", [](s11n::Node& node) {
        add(node, "push", Var(2.5));
        add(node, "bezier", Var(false));
    });
}

void addPinchActive(s11n::File& file) {
    forEachOfType(file, "pinch", [](s11n::Node& node) { add(node, "active", Var(false)); });
}

void addFillBlendMode(s11n::File& file) {
    forEachOfType(file, "fill", [](s11n::Node& node) { add(node, "blendMode", Var(14)); });
}

void replaceBrownColor(s11n::File& file) {
    for (s11n::Node& node : file.nodes) {
        convert(node, "color", [](const Var& color) {
            const std::string* text =
                color.type() == typeid(std::string) ? color.as_ptr<std::string>() : nullptr;
            return text && *text == "Brown" ? Var(std::string("Blue")) : color;
        });
    }
}

void setSweepGradientRotation(s11n::File& file) {
    forEachOfType(file, "sweepGradientShader",
                  [](s11n::Node& node) { setAttributeValue(node, "rotation", Var(-90)); });
}

void setFillPremultiply(s11n::File& file) {
    forEachOfType(file, "fill", [](s11n::Node& node) {
        if (node.attributes.count("removePremul"))
            setAttributeValue(node, "premultiply", Var(false));
    });
}

void moveBeatMarkersToCompositions(s11n::File& file) {
    const s11n::TimelineMarkers& markers = file.timelineMarkers;
    forEachOfType(file, "compNode", [&markers](s11n::Node& node) {
        auto& children = node.attributes["beatMarkers"].compound;
        children["enabled"].value = Var(markers.enableBeatMarkers);
        children["bpm"].value = Var(markers.bpm);
        children["offset"].value = Var(markers.beatOffset);
        children["bars"].value = Var(static_cast<int>(markers.beatBars));
    });
}

void addMissingAttribute(s11n::File& file, const std::vector<std::string>& nodeTypes,
                         const std::string& attrId, int value) {
    const std::unordered_set<std::string> types(nodeTypes.begin(), nodeTypes.end());
    for (s11n::Node& node : file.nodes) {
        if (types.count(node.nodeType))
            add(node, attrId, Var(value));
    }
}

void setTextOnPathAlignment(s11n::File& file) {
    std::unordered_set<std::string> onPath;
    for (const s11n::Connection& connection : file.connections) {
        const size_t dot = connection.to.find('.');
        if (dot != std::string::npos && connection.to.compare(dot, std::string::npos, ".textPath") == 0)
            onPath.insert(connection.to.substr(0, dot));
    }
    forEachOfType(file, "textShape", [&onPath](s11n::Node& node) {
        if (onPath.count(node.nodeId))
            setAttributeValue(node, "verticalAlignment", Var(3));
    });
}

void addDropShadowDefaults(s11n::File& file) {
    forEachOfType(file, "dropShadowFilter", [](s11n::Node& node) {
        add(node, "amount", Var(num2<double>{10.0, 10.0}));
        add(node, "offset", Var(num2<double>{0.0, 0.0}));
        add(node, "shadowColor", Var(Color(0xff000000u)));
    });
}

} // namespace orrery
