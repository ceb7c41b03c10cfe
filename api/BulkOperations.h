#pragma once

class Api;

// A bracket around a mass change: it holds the scene graph's batch open, so that the graph reconfigures
// once and reports the changed attributes, and the signal hub broadcasts them, once at the outermost
// end. Brackets nest; every start needs its end.
void startBulkOperation(Api* api);
void endBulkOperation(Api* api);
