#pragma once

#include "core/nodes/AttrIds.h"

// The ids of a composition's attributes, shared by the sources of CompNode.
struct CompNodeIds {
    int resolution = orrery::attrIdOf("compNode", "resolution");
    int fps = orrery::attrIdOf("compNode", "fps");
    int inTime = orrery::attrIdOf("compNode", "inTime");
    int time = orrery::attrIdOf("compNode", "time");
    int uiTime = orrery::attrIdOf("compNode", "uiTime");
    int startFrame = orrery::attrIdOf("compNode", "startFrame");
    int endFrame = orrery::attrIdOf("compNode", "endFrame");
    int fitRange = orrery::attrIdOf("compNode", "fitRange");
    int rangeConstraints = orrery::attrIdOf("compNode", "rangeConstraints");
    int playbackStart = orrery::attrIdOf("compNode", "playbackStart");
    int playbackEnd = orrery::attrIdOf("compNode", "playbackEnd");
    int frameRange = orrery::attrIdOf("compNode", "frameRange");
    int backgroundColor = orrery::attrIdOf("compNode", "backgroundColor");
    int linearGamma = orrery::attrIdOf("compNode", "linearGamma");
    int cameraTransform = orrery::attrIdOf("compNode", "cameraTransform");
    int cameraMatrix = orrery::attrIdOf("compNode", "cameraMatrix");
    int activeAnimationLayer = orrery::attrIdOf("compNode", "activeAnimationLayer");
    int activeAudioLayer = orrery::attrIdOf("compNode", "activeAudioLayer");
    int timeMarkers = orrery::attrIdOf("compNode", "timeMarkers");
    int endpointMarkers = orrery::attrIdOf("compNode", "endpointMarkers");
    int beatMarkers = orrery::attrIdOf("compNode", "beatMarkers");
};

const CompNodeIds& compIds();
