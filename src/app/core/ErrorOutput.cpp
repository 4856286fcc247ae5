/*
 * Builds the whole message line first, then passes it to one fwrite and flushes standard error.
 */
#include "app/core/ErrorOutput.h"

#include <cstdio>

std::string ErrorLine(const std::string& message) {
    return "probix: " + message + "\n";
}

void PrintError(const std::string& message) {
    const std::string line = ErrorLine(message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
