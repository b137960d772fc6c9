// Bounded whole-file reads; see files.h.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

std::string sizeText(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

std::optional<std::string> readBoundedFile(const std::string& path, std::uintmax_t max_bytes,
                                           std::string& error, Links links) {
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting;
    // the type is then checked on the open descriptor, so the file checked is the file read.
    const int no_follow = links == Links::Refuse ? O_NOFOLLOW : 0;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | no_follow));
    if (fd.get() < 0) {
        error = errno == EISDIR || errno == ELOOP ? "not a regular file" : "cannot open the file";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        error = "larger than " + sizeText(max_bytes);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read the file";
            return std::nullopt;
        }
        if (n == 0) break;  // the file shrank while being read: keep what is there
        got += static_cast<std::size_t>(n);
    }
    // A file that grows while being read is cut at the size that was checked.
    bytes.resize(got);
    return bytes;
}

}  // namespace engine
