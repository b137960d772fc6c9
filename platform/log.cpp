// The platform log.
#include "platform/log.h"

#include <sstream>

namespace engine {

Log::~Log() {
    if (_file) std::fclose(_file);
}

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::lock_guard lock(_mutex);
    if (_file) std::fclose(_file);
    _file = f;
    return true;
}

void Log::write(std::string_view line) {
    std::lock_guard lock(_mutex);
    _lines.emplace_back(line);
    constexpr std::size_t kKeep = 20000;
    if (_lines.size() > 2 * kKeep) {
        _lines.erase(_lines.begin(), _lines.begin() + kKeep);
        _dropped += kKeep;
    }
    std::FILE* out = _file ? _file : (_echo ? stdout : nullptr);
    if (out) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
}

void Log::write(int value) { write(std::to_string(value)); }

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
    if (index < _dropped || index - _dropped >= _lines.size()) return {};
    return _lines[index - _dropped];
}

void Log::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
    _dropped = 0;
}

}  // namespace engine
