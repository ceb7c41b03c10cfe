#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace orrery::expression {

// The names an expression may use besides its own local variables. Names are case-insensitive:
// they begin with a letter, go on with letters, digits, underscores and points (never a point last),
// and are no keyword or function name.
class SymbolTable {
public:
    struct Symbol {
        // Constants are folded into the expressions compiled against the table.
        double constant = 0.0;
        // Null for a constant; otherwise read at every run, and written when assignable.
        double* variable = nullptr;
        bool assignable = false;
    };

    // pi (3.141592653589793), epsilon (1e-10) and inf (positive infinity).
    void addConstants();

    // Each add refuses, returning false, a name that is not valid or is already defined.
    bool addConstant(const std::string& name, double value);
    // The expression reads the double by reference, so its value may change between runs, and
    // when assignable the expression's assignments write it and carry over to the next run. The
    // double must outlive every expression compiled against the table.
    bool addVariable(const std::string& name, double& value, bool assignable = true);

    const Symbol* find(std::string_view name) const;

    static bool isValidName(std::string_view name);

private:
    bool add(const std::string& name, Symbol symbol);

    std::unordered_map<std::string, Symbol> m_symbols;
};

// ASCII lower case, the form in which names are compared.
std::string lowerName(std::string_view name);

} // namespace orrery::expression
