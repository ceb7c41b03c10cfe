#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Puts every innermost array and object of a JSON text dumped with an indent of one space on a single
// line ("Compact" scene files), changing only white space. Fed one line at a time (without its line
// break), it hands back the lines that are final; finish hands back the rest.
class JsonLineCompactor {
public:
    std::vector<std::string> addLine(std::string line);
    std::vector<std::string> finish();

    // Each line followed by a line break.
    static void writeLines(std::ostream& out, const std::vector<std::string>& lines);
    // The line without leading white space (as isspace defines it).
    static std::string trimLeft(const std::string& line);

private:
    // The pending lines, then the open group joined onto its opening line.
    std::vector<std::string> collapseGroup();
    std::vector<std::string> flush();

    // What ends the group being collected, '}' or ']'; -1 while none is open.
    int closer = -1;
    std::string head;
    std::vector<std::string> members;
    std::vector<std::string> pending;
};
