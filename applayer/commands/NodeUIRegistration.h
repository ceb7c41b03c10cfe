#pragma once

class Api;

// The node types' definitions ("Definitions/nodeDefinitions.json", into the current node registry) and
// interface texts ("Definitions/nodeStrings.json", into the Api's text registry), read once at start-up
// before any command is registered.
void registerNodeUIComponents(Api* api);
