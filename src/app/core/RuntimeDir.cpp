#include "app/core/RuntimeDir.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string PrivateRuntimeDir(const std::string& tempDir, unsigned uid, std::string* error) {
    const std::string path = tempDir + "/probix-runtime-" + std::to_string(uid);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot make " + path + ": " + std::strerror(errno);
        return "";
    }
    // An existing one is taken only as the folder this user made: never through a link, never
    // one that another user could have put there for us.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return "";
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid) {
        *error = path + " is not a folder of this user";
        return "";
    }
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        *error = "cannot make " + path + " private: " + std::strerror(errno);
        return "";
    }
    return path;
}
