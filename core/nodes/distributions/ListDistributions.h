#pragma once

#include "core/nodes/ElementNode.h"
#include "core/values/Num.h"

#include <string>
#include <vector>

// Point sets from lists the user edits or connects: one point per entry of a list of 2D values, or a
// mathematical expression evaluated once per point that sets x and y.
class ArrayDistributionNode : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class mathDistribution : public ElementNode {
public:
    void setup() override;

    // Runs the expression count times over "count", "x", "y", "i" and "n0", "n1", ... (the values);
    // x and y carry over from point to point, and point i is (x, y) after run i. A text that does not
    // compile leaves every point where the last one was. When a run uses up the loop budget the points
    // stop there and stopped (when given) receives the error text.
    static std::vector<num2<double>> evaluatePoints(const std::string& expression, int count,
                                                    std::vector<double> values,
                                                    std::string* stopped = nullptr);

private:
    void calcOut(Var& out, InputManager& manager);
};
