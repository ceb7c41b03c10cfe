#pragma once

#include <map>
#include <string>

class VarHandler;

// Value-type name to handler, filled while Core loads and read-only afterwards.
class VarRegistry {
public:
    void registerType(const VarHandler* handler);
    const VarHandler* getHandler(const std::string& name) const;

private:
    std::map<std::string, const VarHandler*> handlers_;
};

VarRegistry& gVarRegistry();
