#include "core/nodes/CompositionReference.h"

CompositionReference::~CompositionReference() = default;
