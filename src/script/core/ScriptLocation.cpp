/*
 * Builds the position shown in messages, closing the parenthesis only when a loop has opened it.
 */
#include "script/core/ScriptLocation.h"

std::string ScriptLocation::Text() const {
    std::string text = "line " + std::to_string(line);
    if (included) {
        text += " of " + file;
    }
    for (size_t i = 0; i < loops.size(); ++i) {
        text += (i == 0 ? " (" : ", ") + loops[i].first + "=" + loops[i].second;
    }
    return loops.empty() ? text : text + ")";
}
