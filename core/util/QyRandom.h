#pragma once

// The seeded random-number generator; it keeps no state of its own between
// calls.
class QyRandom {
public:
    QyRandom() = default;
};
