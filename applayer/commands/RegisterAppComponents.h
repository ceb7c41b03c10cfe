#pragma once

class Api;

// The application layer's start-up entry, run once by every program after the engine's node types are
// bound: reads the node definitions and texts, then registers the application commands.
void registerAppComponents(Api* api);
// Registers every application command whose class exists, in table order, in the Api's registry.
void registerAppCommands(Api* api);
