// Script files held in memory, by the path the loader opens them at, and a reader of them for
// the loader: a path not among them is missing, as on disk.
#pragma once

#include "script/core/ScriptProgram.h"

#include <map>
#include <optional>
#include <string>

namespace scripttest {

using Files = std::map<std::string, std::string>;

inline ScriptReader ReaderOf(Files files) {
    return [files = std::move(files)](const std::string& path,
                                      std::string* text) -> std::optional<std::string> {
        const auto it = files.find(path);
        if (it == files.end()) {
            return std::string("No such file or directory");
        }
        *text = it->second;
        return std::nullopt;
    };
}

} // namespace scripttest
