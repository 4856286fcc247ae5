#include "dsp/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sim {

int OpenRegularFile(const std::string& path, int flags, std::string* error, long long* size) {
    // Without O_NONBLOCK a FIFO's open waits for its other end; the check follows the open,
    // on what was opened, so that nothing can be swapped in between.
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "not a regular file";
        close(fd);
        return -1;
    }
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        *error = std::strerror(errno);
        close(fd);
        return -1;
    }
    if (size != nullptr) {
        *size = static_cast<long long>(st.st_size);
    }
    return fd;
}

} // namespace sim
