/*
 * Reads a whole regular file into a string through POSIX calls, refusing directories, devices and
 * files over a byte limit. Type and reported size are checked on the open descriptor, then the
 * read loop counts the bytes that really arrive. Failures come back as false with "path: reason"
 * in the optional error string.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool TextFile::Read(const std::string& path, std::string& out, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    // O_NONBLOCK: opening a FIFO nobody writes must not hang; the type check below refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::string("cannot read (") + std::strerror(errno) + ")");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        bool dir = S_ISDIR(st.st_mode);
        ::close(fd);
        return fail(dir ? "is a directory, expected a file" : "is not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("is " + std::to_string(st.st_size) + " bytes, larger than the " +
                    std::to_string(maxBytes) + " bytes allowed");
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close() may change errno, so the read's code is saved first for the message.
            int e = errno;
            ::close(fd);
            return fail(std::string("cannot read (") + std::strerror(e) + ")");
        }
        if (n == 0) break;
        // A file that grows while it is read is bounded all the same.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return fail("is larger than the " + std::to_string(maxBytes) + " bytes allowed");
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // Assigned only after the last byte is in, so a failed read leaves the caller's string as it
    // was.
    out = std::move(text);
    return true;
}
