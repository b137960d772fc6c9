// Bounded whole-file reads: regular files within the limit are read; directories, FIFOs,
// character devices, missing files and files over the limit are refused with a reason.
// Output files: written whole and renamed into place, or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/output_file.h"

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
    // A folder of the program's own reads nothing through a link.
    fs::create_symlink(small, dir.path / "link");
    EXPECT_TRUE(engine::readBoundedFile((dir.path / "link").string(), 3, error));
    EXPECT_FALSE(engine::readBoundedFile((dir.path / "link").string(), 3, error, engine::Links::Refuse));
    EXPECT_EQ(error, "not a regular file");
}

std::string contents(const fs::path& p) {
    std::string error;
    return engine::readBoundedFile(p.string(), 1 << 20, error).value_or("<none>");
}

// Nothing but the target appears in the folder: no temporary file is left behind.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(OutputFile, WritesWholeAndRefusesWhatIsNotARegularFile) {
    TempDir dir;
    const fs::path target = dir.path / "out.png", fifo = dir.path / "fifo", other = dir.path / "other.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.path / "folder");
    std::string error;
    ASSERT_TRUE(engine::writeWholeFile(target.string(), "first", error)) << error;
    ASSERT_TRUE(engine::writeWholeFile(target.string(), "second", error)) << error;
    EXPECT_EQ(contents(target), "second");

    // While a file is being written its target holds what it held.
    engine::OutputFile out;
    ASSERT_TRUE(out.open(target.string(), error));
    out.write("thi");
    out.write("rd");
    EXPECT_EQ(contents(target), "second");
    ASSERT_TRUE(out.commit(error)) << error;
    EXPECT_EQ(contents(target), "third");
    // Given up, or dropped unfinished: the target as it was.
    ASSERT_TRUE(out.open(target.string(), error));
    out.write("lost");
    out.discard();
    {
        engine::OutputFile dropped;
        ASSERT_TRUE(dropped.open(target.string(), error));
        dropped.write("lost");
    }
    EXPECT_EQ(contents(target), "third");

    // A FIFO would block, a device would swallow or refuse the bytes, a folder cannot be one.
    for (const fs::path& refused : {fifo, fs::path("/dev/full"), fs::path("/dev/null"), dir.path / "folder",
                                    dir.path / "folder/"}) {
        SCOPED_TRACE(refused.string());
        EXPECT_FALSE(engine::writeWholeFile(refused.string(), "x", error));
        EXPECT_EQ(error, "not a regular file");
    }
    EXPECT_FALSE(engine::writeWholeFile((dir.path / "no/such/folder/x").string(), "x", error));
    EXPECT_NE(error.find("cannot create a file beside it"), std::string::npos) << error;

    // A link in the target's place is replaced, not written through.
    std::ofstream(other) << "a user's file";
    fs::create_symlink(other, dir.path / "link.png");
    ASSERT_TRUE(engine::writeWholeFile((dir.path / "link.png").string(), "shot", error));
    EXPECT_FALSE(fs::is_symlink(dir.path / "link.png"));
    EXPECT_EQ(contents(other), "a user's file");
    EXPECT_EQ(names(dir.path), (std::vector<std::string>{"fifo", "folder", "link.png", "other.txt", "out.png"}));
}

// A write that fails part way (the disk full) fails the commit and leaves the target as it
// was. The file size limit stands in for a full disk: past it a write fails with EFBIG.
TEST(OutputFile, AFailedWriteFailsTheCommitAndKeepsTheTarget) {
    TempDir dir;
    const fs::path target = dir.path / "shot.png";
    std::string error;
    ASSERT_TRUE(engine::writeWholeFile(target.string(), "sound", error));
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::OutputFile out;
    const bool opened = out.open(target.string(), error);
    const bool wrote = out.write(std::string(10000, 'x'));
    const bool later = out.write("more");
    const bool committed = out.commit(error);
    // The log is such a file: a line it could not write fails the run's end.
    std::string log_error;
    bool log_finished = true;
    {
        engine::Log log;
        log.setEcho(false);
        if (log.openFile((dir.path / "run.log").string(), log_error)) {
            for (int i = 0; i < 100; ++i) log.write(std::string(100, 'l'));
            log_finished = log.finish(log_error);
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(later) << "a failure is remembered";
    EXPECT_FALSE(committed);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(contents(target), "sound");
    EXPECT_FALSE(log_finished);
    EXPECT_NE(log_error.find("cannot write the log to " + (dir.path / "run.log").string() + ": cannot write"),
              std::string::npos)
        << log_error;
    EXPECT_EQ(names(dir.path), std::vector<std::string>{"shot.png"});
}

}  // namespace
