// File dialog filters: "Name (*.ext)|*.ext|...||" as the console writes them, to the
// "Name (patterns)" entries a Qt file dialog takes. Pure: no Qt.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> TranslateFileFilter(const std::string& filter);
