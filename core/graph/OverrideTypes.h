#pragma once

class Attribute;

namespace orrery {

// Whether a pre-comp override can stand in for the attribute: unconnected, of a
// plain value type.
bool isSupportedOverrideType(Attribute* attr);
// Whether the attribute can be used as a component; of the connected ones only
// node, mesh and asset references qualify.
bool isSupportedComponentType(Attribute* attr);
// The child index of the typed value slot of a pre-comp override entry that holds
// the attribute's value, or -1 when no slot fits.
int indexForOverrideType(Attribute* attr);

} // namespace orrery
