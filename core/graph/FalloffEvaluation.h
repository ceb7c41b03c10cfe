#pragma once

#include "core/values/Num.h"

#include <vector>

class Attribute;
class InputManager;

// Falloff lists: behaviours and deformers weigh their effect by strengths between 0 and 1 that falloff
// nodes compute from positions. Each entry of a falloff list is a compound attribute whose children are
// the connection to a falloff node (0), an on/off flag (1) and a blend mode (2). The evaluation runs
// inside the caller's pull and tells the falloff nodes where they are evaluated through a context record.
namespace orrery {

// One strength at a position: 1 for an empty list, else the entries blended onto 0.
double evaluateFalloffs(InputManager& im, const std::vector<Attribute*>& entries, num2<double> position);

// One strength per position: each starts at 0 when some entry is connected and switched on, else at 1.
std::vector<double> evaluateFalloffsForPositions(InputManager& im, const std::vector<Attribute*>& entries,
                                                 const std::vector<num2<double>>& positions);

// The falloff node's "out" pulled in the current context; empty when the entry reaches none.
std::vector<double> pullFalloffValues(Attribute* entry, InputManager& im);

// Combines a falloff value v with the accumulated strength a; modes 0 to 5 add, take the smaller, take
// the larger, subtract, multiply and screen; any other mode (negative ones too) multiplies below 0.5 and
// screens from 0.5 up.
double blendFalloff(int mode, double value, double accumulated, bool clamp);

} // namespace orrery
