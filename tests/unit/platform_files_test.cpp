// Bounded whole-file reads: regular files within the limit are read; directories, FIFOs,
// character devices, missing files and files over the limit are refused with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

TEST(BoundedFile, ReadsRegularFilesAndRefusesEverythingElse) {
    TempDir dir;
    const fs::path small = dir.path / "small.txt", big = dir.path / "big.txt", fifo = dir.path / "fifo";
    std::ofstream(small, std::ios::binary) << std::string("a\0b", 3);
    std::ofstream(big, std::ios::binary) << std::string(2049, 'x');
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.path / "folder");

    struct Case {
        fs::path path;
        std::uintmax_t limit;
        const char* error;  // nullptr: read
    } cases[] = {
        {small, 3, nullptr},
        {big, 2048, "larger than 2 KiB"},
        {big, 2049, nullptr},
        {fifo, 1 << 20, "not a regular file"},  // must return at once, not wait for a writer
        {"/dev/zero", 1 << 20, "not a regular file"},
        {dir.path / "folder", 1 << 20, "not a regular file"},
        {dir.path / "missing", 1 << 20, "cannot open the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        const auto bytes = engine::readBoundedFile(c.path.string(), c.limit, error);
        if (c.error) {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(bytes->size(), fs::file_size(c.path));
        }
    }
    std::string error;
    EXPECT_EQ(*engine::readBoundedFile(small.string(), 3, error), std::string("a\0b", 3));
}

}  // namespace
