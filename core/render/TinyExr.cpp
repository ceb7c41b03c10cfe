// tinyexr's implementation, compiled here rather than linked from the system library: with its
// asserts in place some malformed files abort the process, without them they fail with an error.
#ifndef NDEBUG
#define NDEBUG
#endif
#define TINYEXR_IMPLEMENTATION
#include <tinyexr.h>
