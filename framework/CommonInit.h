#pragma once

// The first call of every program's main, before the Qt application object exists and before anything
// logs: the process-wide logger with its console sink and per-run log file, Qt's start-up settings and
// the executable's path. Qt's own diagnostics are silenced.
void commonInit(int argc, char** argv);
