// Where a line of a run stands: its file and line, and the loops around it with the channel
// each is at. A script's own lines read "line 12"; an included file's "line 4 of lib/a.pbx";
// inside loops "line 12 (N=3)", "line 4 of lib/a.pbx (N=3, M=7)".
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ScriptLocation {
    std::string file;      // as the program opened it; empty for a script given as text
    bool included = false; // a file that the script (or an included file) includes
    int line = 0;          // 0: no line (the script could not be read)
    std::vector<std::pair<std::string, std::string>> loops; // variable, value; outermost first

    std::string Text() const;
};
