// Write faults that show only at the end of a write.
#pragma once

#include <cerrno>
#include <unistd.h>

namespace vt7q_test {

// A close that reports an error, as a full quota or a network file system may do only
// there; it closes the file all the same. For SafeWriteClose.
inline int CloseFailing(int fd)
{
    ::close(fd);
    errno = EDQUOT;
    return -1;
}

}  // namespace vt7q_test
