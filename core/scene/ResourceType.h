#pragma once

#include <string>

// What a scene-file record holds, read from its resource type text "application.dataType[.action]":
// "orrery.scenefile" is a whole scene, "orrery.component.copy" a copied fragment.
class ResourceType {
public:
    // With fewer than two parts both fields stay empty and a debug line says so.
    explicit ResourceType(const std::string& text);

    std::string dataType;
    std::string action;
};
