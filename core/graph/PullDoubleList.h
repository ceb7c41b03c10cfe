#pragma once

#include <vector>

class InputManager;

// The children of the node's list attribute of that id, each pulled as a number in child order (0 for
// one that brings nothing); empty when the node has no such attribute.
std::vector<double> pullDoubleList(const InputManager& manager, int id);
