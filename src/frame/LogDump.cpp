/*
 * Holds the parts of the dump writer that do not depend on a value's type: indented lines, braces
 * and name shortening.
 */
#include "frame/LogDump.h"

void LogDump::NullContext(int position) {
    Line("parameter[" + std::to_string(position) + "] is null");
}

void LogDump::Line(const std::string& text) {
    for (int i = 0; i < _depth; ++i) {
        _out << "    ";
    }
    _out << text << "\n";
}

void LogDump::Open() {
    Line("{");
    ++_depth;
}

void LogDump::Close() {
    --_depth;
    Line("}");
}

std::string LogDump::UnqualifiedName(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            // Only a "::" outside angle brackets moves the start: "ns::Box<a::B>" gives
            // "Box<a::B>".
            start = i + 2;
        }
    }
    return name.substr(start);
}
