#pragma once

class DesktopApp;

// Run once, when the program's application object exists: binds every node type of the engine to the
// scene's shader and texture providers and registers the application components. Loads nothing from
// disk besides the node definitions and texts.
void loadPlugins(DesktopApp* app);
