// A runtime folder for a run without XDG_RUNTIME_DIR (root in a container, a CI job), where
// Qt would fall back to one of its own with a warning on every run.
#pragma once

#include <string>

// TEMP_DIR/probix-runtime-UID, made if missing and kept private to the user (mode 0700), as
// a session's runtime folder is. Empty, with *error, when it cannot be had safely: a file or
// link in its place, or a folder of another user.
std::string PrivateRuntimeDir(const std::string& tempDir, unsigned uid, std::string* error);
