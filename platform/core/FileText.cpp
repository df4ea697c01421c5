/*
 * Reads a file through POSIX calls into one string, ending with either the whole text or an error
 * message, never with part of the text.
 */
#include "platform/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileText ReadFileText(const std::string& path) {
    FileText result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so it has to be ruled out here before the read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        result.error = "it is a folder";
    } else {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                result.text.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                // An interrupted read is retried; after other failures the text gathered so far is
                // dropped.
                result.error = std::strerror(errno);
                result.text.clear();
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

}  // namespace engine
