// Files written whole and renamed into place; see output_file.h.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Distinct temporary names for files written at once by several threads of one process.
std::atomic<unsigned> g_serial{0};

// The same folder keeps the later rename within one file system, where it can replace the target
// in one step. For "out/a.txt", process 42 and serial 0 this gives "out/.a.txt.42.0.tmp".
std::string besideTarget(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(g_serial++) + ".tmp";
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path, std::string& error) {
    // An unfinished earlier file is given up even if this open then fails.
    discard();
    struct stat st {};
    if (path.empty() || path.back() == '/') {
        error = "not a regular file";
        return false;
    }
    // stat, not lstat: a link is replaced, but a link to a FIFO or a device says what the
    // writer meant, and that is refused as the thing itself would be.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // Each attempt takes a fresh serial, so a name left over from another run is stepped past; an
    // error other than EEXIST would only recur and ends the loop.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = besideTarget(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            _path = path;
            _temp = std::move(temp);
            _fd = fd;
            _write_errno = 0;
            return true;
        }
        if (errno != EEXIST) break;
    }
    error = std::string("cannot create a file beside it: ") + std::strerror(errno);
    return false;
}

bool OutputFile::write(std::string_view bytes) {
    if (_fd < 0) return false;
    // Nothing is appended after a failure, so later bytes cannot land behind a gap.
    if (_write_errno != 0) return false;
    while (!bytes.empty()) {
        // The system may take fewer bytes than offered; the loop goes on with the rest.
        const ssize_t n = ::write(_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in; a nonzero value here is what
            // marks the file as failed.
            _write_errno = n < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (_fd < 0) {
        error = "not open";
        return false;
    }
    int reason = _write_errno;
    // Closing can be the first to report a failed write, so it is checked before the rename; an
    // earlier write's reason takes precedence.
    if (::close(_fd) != 0 && reason == 0) reason = errno;
    // Cleared whatever close returned, so that the destructor does not close a descriptor number
    // that may since belong to another file.
    _fd = -1;
    // The rename is tried only when there is no failure so far; if it fails, `reason` is set
    // inside the message, which leads into the cleanup below.
    if (reason != 0) error = std::string("cannot write: ") + std::strerror(reason);
    else if (std::rename(_temp.c_str(), _path.c_str()) != 0)
        error = std::string("cannot rename the finished file into place: ") + std::strerror(reason = errno);
    if (reason != 0) {
        ::unlink(_temp.c_str());
        _temp.clear();
        return false;
    }
    _temp.clear();
    return true;
}

void OutputFile::discard() {
    // After commit() there is no descriptor, so the destructor leaves the finished file alone.
    if (_fd < 0) return;
    ::close(_fd);
    _fd = -1;
    ::unlink(_temp.c_str());
    _temp.clear();
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    OutputFile out;
    if (!out.open(path, error)) return false;
    // The result can be ignored: a failed write is remembered, and commit() reports it and removes
    // the temporary file.
    out.write(bytes);
    return out.commit(error);
}

}  // namespace engine
