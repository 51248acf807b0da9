/*
 * Checks the write and the close only after both have run, so a failed or short write still
 * releases the descriptor.
 */
#include "bench/SingleWrite.h"

#include <fcntl.h>
#include <unistd.h>

namespace kwaro::bench {

bool CreateWriteClose(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    const int closed = ::close(fd);
    return written == static_cast<ssize_t>(bytes.size()) && closed == 0;
}

}  // namespace kwaro::bench
