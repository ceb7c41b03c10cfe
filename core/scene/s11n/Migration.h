#pragma once

namespace s11n {
struct File;
}

namespace orrery {

// Brings the records of an older file to the current format: every step whose threshold version is
// above the file's version runs, in threshold order. The file is marked migrated, and a marked file is
// left alone, so a record is converted once however often it is passed in. The version stays as written.
void migrateFile(s11n::File& file);

} // namespace orrery
