// Files the program writes: screenshots, the log, kept rasters. A file is written to a new
// temporary file beside its target and renamed over the target only once every byte is written
// and the file is closed, so that a reader never sees half a file and a full disk leaves the
// target as it was, with the failure reported. A target that is there and is not a regular
// file (a FIFO, a device such as /dev/full, a folder) is refused: writing to it would block,
// vanish or fail. The target's name is replaced, never followed: a link there is replaced by
// the file, and the temporary file is created new (never through a link left in its place).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // an unfinished file is removed and its target left as it was
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts writing to `path`; false with `error` set to a reason without the path ("not a
    // regular file", "cannot create a file beside it: ...").
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return _fd >= 0; }
    // Appends the bytes; false once any write has failed (a later commit() fails too).
    bool write(std::string_view bytes);
    // Closes the file and renames it over the target; false with `error` set when a write,
    // the close or the rename failed, and then the temporary file is removed.
    bool commit(std::string& error);
    // Gives the file up: removed, the target left as it was.
    void discard();

private:
    std::string _path, _temp;
    int _fd = -1;
    int _write_errno = 0;  // the first failed write's reason
};

// The whole of `bytes` to `path` by the rules above.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
