#pragma once

#include "applayer/app/DesktopApp.h"

// The application object of orrery-cli: no window, no playback, no usage reports. It exists for one
// command and starts with an empty 1920 by 1080 scene that the command loads its scene file over.
class OrreryCLI : public DesktopApp {
public:
    OrreryCLI();

    using DesktopApp::initialiseProjectDescription;
};
