// The platform log: one line per call, thread-safe, to standard output or a file.
// Tests and the walkthrough runner read the lines back through `lines()`. A log file is
// written beside its place and renamed into it when the run ends (platform/output_file.h),
// and a write that failed is remembered, so that the run can fail for it.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

namespace engine {

// Text from scene files reaches the terminal in fault messages and log lines, and a control
// character there (an escape sequence) would drive the terminal. Control characters (C0, DEL
// and the C1 range) and bytes that are not UTF-8 become \n, \r, \t, \xNN or \u00NN; ordinary
// UTF-8 text, accents and symbols included, stays as it is.
std::string escapeControls(std::string_view text);
// True when escapeControls leaves the text as it is: no control character, all UTF-8.
bool isPrintable(std::string_view text);
// Every line the program writes to a terminal goes through this one rule: the log's lines, and
// the messages of the command line (faults of --check, a script's verdict, errors) through
// printLine, which writes the line escaped and a newline.
void printLine(std::ostream& out, std::string_view line);

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Writes to `path` instead of standard output; false with `error` set to a reason when
    // it cannot (the path is not a regular file, no file can be made beside it).
    bool openFile(const std::string& path, std::string& error);
    // Ends the log: the file, when there is one, is renamed into its place. False with `error`
    // set when a line could not be written (a full disk) or the file cannot be put in place.
    // A log still open when it is destroyed is put in place all the same.
    bool finish(std::string& error);
    void setEcho(bool echo) { _echo = echo; }

    // Each line is written with escapeControls.
    void write(std::string_view line);
    void write(int value);
    void write(float value);

    // The lines still held (a copy, taken under the lock). Only the newest lines are kept,
    // so memory stays flat over hours of play; indices below count every line ever written.
    std::vector<std::string> lines() const;
    std::size_t lineCount() const;                // lines written since the last clear()
    std::string line(std::size_t index) const;    // "" when dropped or not yet written
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::size_t _dropped = 0;
    OutputFile _file;
    std::string _file_path;
    bool _stdout_failed = false;
    bool _echo = true;
};

}  // namespace engine
