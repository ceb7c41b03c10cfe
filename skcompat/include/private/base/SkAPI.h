#pragma once

// SkCompat is built with default symbol visibility, so exported classes need no marker.
#define SK_API
