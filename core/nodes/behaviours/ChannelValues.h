#pragma once

class Var;

namespace orrery {

// A colour channel from a number: the low 8 bits of its magnitude rounded (300 gives 44).
int colourChannel(double value);

// Stores up to three channel values in the form of the held type, as the behaviours that replace a value
// with one, two or three numbers write them: a double, int (rounded, halves away from zero), enum
// (truncated) or bool (from 0.5) takes the first; double and int tuples of two or three take as many;
// a colour takes the three as red, green and blue at full alpha. False, and nothing stored, for any
// other held type.
bool storeChannels(Var& out, double first, double second, double third);

} // namespace orrery
