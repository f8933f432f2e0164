/*
 * Logs a failed row lookup together with the call stack that led to it. LogMissingRow puts the
 * table name and id in front of the trace, whose frames are turned into text and then demangled
 * line by line. A line that cannot be demangled is kept as it is, so no frame is lost to that
 * step.
 */
#include "data/Table_Base.h"

#include "frame/Debug.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {

// The demangler and backtrace_symbols both return malloc memory, which must go back through free,
// not delete.
struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// "binary(_ZN3Foo3BarEv+0x1a) [0x…]" → "binary(Foo::Bar()+0x1a) [0x…]"; other lines stay as they are.
std::string Demangled(const std::string& line) {
    const std::size_t open = line.find('(');
    const std::size_t plus = line.find('+', open);
    // The last test catches a frame without a symbol name, "binary(+0x1a)".
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return line;
    }
    int status = 0;
    std::unique_ptr<char, FreeDeleter> name(
        abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status));
    if (status != 0 || !name) {
        return line;
    }
    return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

// The caller's stack, one frame a line, innermost first, without this function and its caller.
std::string CurrentStackTrace() {
    constexpr int kMaxFrames = 48;
    constexpr int kSkipped = 2;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    std::unique_ptr<char*, FreeDeleter> symbols(backtrace_symbols(frames, count));
    if (!symbols) {
        return {};
    }
    std::string text;
    for (int i = kSkipped; i < count; ++i) {
        text += Demangled(symbols.get()[i]);
        text += '\n';
    }
    return text;
}

} // namespace

void Table_Base::LogMissingRow(const std::string& strTableName_, int id_) {
    Debug::LogError("Table_" + strTableName_ + " is null [ id = " + std::to_string(id_) +
                    ", \nStackTraceInfo\n" + CurrentStackTrace());
}
