// The platform log.
#include "platform/log.h"

#include <ostream>
#include <sstream>

namespace engine {

namespace {

// The length of the UTF-8 sequence that starts at text[i] when it is well formed and not a
// C1 control, else 0.
std::size_t printableSequence(std::string_view text, std::size_t i) {
    // Bytes are compared unsigned: where char is signed, 0xc3 would read as a negative number and
    // match none of the ranges below.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    // The ranges leave out 0x80..0xc1 and 0xf5..0xff, which can start no well-formed sequence. For
    // é, bytes c3 a9, the lead gives n = 2.
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) n = 3;
    else if (c >= 0xf0 && c <= 0xf4) n = 4;
    else return 0;
    // Must come before the loop below, which reads up to text[i + n - 1]: a sequence cut short by
    // the end of the text counts as malformed.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xc0) != 0x80) return 0;
    if (c == 0xc2 && b(i + 1) < 0xa0) return 0;            // U+0080..U+009F: C1 controls
    if (c == 0xe0 && b(i + 1) < 0xa0) return 0;            // overlong
    if (c == 0xed && b(i + 1) >= 0xa0) return 0;           // surrogates
    if (c == 0xf0 && b(i + 1) < 0x90) return 0;            // overlong
    if (c == 0xf4 && b(i + 1) >= 0x90) return 0;           // beyond U+10FFFF
    return n;
}

}  // namespace

// A newline or a tab makes the answer false, since both are escaped; empty text gives true.
bool isPrintable(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            ++i;
            continue;
        }
        const std::size_t n = c >= 0x80 ? printableSequence(text, i) : 0;
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// What comes out is itself printable, so escaping a line twice changes nothing. A backslash
// already in the text is kept as it is, so the escaping cannot be undone reliably.
std::string escapeControls(std::string_view text) {
    if (isPrintable(text)) return std::string(text);  // the common case: nothing to look at twice
    std::string out;
    out.reserve(text.size() + 16);
    static const char* kHex = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? printableSequence(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            const auto u = static_cast<unsigned char>(text[i + 1]);
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
            i += 2;
        } else {
            // Only this one byte is consumed, so good text after a broken lead survives: c3 41
            // gives \xc3 and then A.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        }
    }
    return out;
}

void printLine(std::ostream& out, std::string_view line) { out << escapeControls(line) << '\n'; }

// The reason is dropped here; a caller that must know of a failure calls finish() first, after
// which the file is closed and this does nothing to it.
Log::~Log() {
    std::string error;
    finish(error);
}

// Lines logged earlier are not copied into the file. When opening fails, later lines keep going to
// standard output if echo is on.
bool Log::openFile(const std::string& path, std::string& error) {
    std::lock_guard lock(_mutex);
    if (!_file.open(path, error)) return false;
    _file_path = path;
    return true;
}

bool Log::finish(std::string& error) {
    std::lock_guard lock(_mutex);
    if (_file.isOpen()) {
        // A failed write is remembered by the file, and fails its commit.
        std::string why;
        // Success or failure, commit() leaves the file closed, so lines written afterwards are
        // echoed instead.
        if (_file.commit(why)) return true;
        error = "cannot write the log to " + _file_path + ": " + why;
        return false;
    }
    if (!_stdout_failed) return true;
    error = "cannot write the log to standard output";
    return false;
}

void Log::write(std::string_view raw) {
    // Escaped before taking the lock, as this touches no shared state; a newline inside the text
    // becomes \n, so one call stays one line.
    const std::string line = escapeControls(raw);
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    constexpr std::size_t kKeep = 20000;
    // Trimmed in bulk, so the cost of shifting the vector is spread over many calls: at 40001
    // lines the oldest 20000 go and 20001 stay.
    if (_lines.size() > 2 * kKeep) {
        _lines.erase(_lines.begin(), _lines.begin() + kKeep);
        _dropped += kKeep;
    }
    if (_file.isOpen()) {
        _file.write(line + "\n");
    } else if (_echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        // Once set, the flag stays set, even through clear(), until finish() reports it.
        if (std::fflush(stdout) != 0) _stdout_failed = true;
    }
}

void Log::write(int value) { write(std::to_string(value)); }

// The stream's default format drops trailing zeros: 0.5f is logged as 0.5, where std::to_string
// would give 0.500000.
void Log::write(float value) {
    std::ostringstream s;
    s << value;
    write(s.str());
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::size_t Log::lineCount() const {
    std::lock_guard lock(_mutex);
    return _dropped + _lines.size();
}

std::string Log::line(std::size_t index) const {
    std::lock_guard lock(_mutex);
    // The first test keeps the unsigned subtraction from wrapping. With 20000 dropped, index 20005
    // reads _lines[5].
    if (index < _dropped || index - _dropped >= _lines.size()) return {};
    return _lines[index - _dropped];
}

// Numbering starts again at 0; lines already sent to the file or the terminal stay there.
void Log::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
    _dropped = 0;
}

}  // namespace engine
