/*
 * Turns values of many types into indented text, choosing the layout at compile time from each
 * value's type. Context starts a dump for one object; a record's DumpFields calls back into Field,
 * which may open further records, so nesting follows the data. Lists and maps go through Entries,
 * and plain values end in ValueText. All of them append to one shared stream at one shared depth,
 * so each Open needs its Close. Text returns what has been gathered so far.
 */
#pragma once

#include "engine/core/TypeName.h"

#include <concepts>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Declared ahead because the concept below names the class before its definition.
class LogDump;

/// A record that can list its public fields for log dumps: `void DumpFields(LogDump& dump) const`
/// calling `dump.Field("name", value)` for each field, in declaration order.
template <typename T>
concept DumpableRecord = requires(const T& record, LogDump& dump) {
    record.DumpFields(dump);
};

/// Writes the readable dump of log context objects: plain values as "type=value", records as their
/// fields in braces, lists and maps with their counts. One indentation level is four spaces.
class LogDump {
public:
    /// Appends the dump of the context object at a position (a null pointer gets the absent notice).
    template <typename T> void Context(int position, const T& value);

    /// Called by a record's DumpFields for each of its fields.
    template <typename T> void Field(const char* name, const T& value);

    [[nodiscard]] std::string Text() const { return _out.str(); }

    /// A readable type name for dumps ("int", "string", "List<int>", a record's class name).
    template <typename T> [[nodiscard]] static std::string NameOf();

private:
    // These traits match exact container types: vector counts as a list, map and unordered_map as
    // maps. Other containers, such as set, fall through to the plain-value branches.
    template <typename T> struct IsList : std::false_type {};
    template <typename T, typename A> struct IsList<std::vector<T, A>> : std::true_type {};
    template <typename T> struct IsMap : std::false_type {};
    template <typename K, typename V, typename C, typename A>
    struct IsMap<std::map<K, V, C, A>> : std::true_type {};
    template <typename K, typename V, typename H, typename E, typename A>
    struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

    /// "ns::Record" -> "Record" (namespaces inside template arguments stay).
    static std::string UnqualifiedName(const std::string& name);
    void NullContext(int position);
    void Line(const std::string& text);
    void Open();
    void Close();
    template <typename T> void Entries(const T& container);
    template <typename T> static std::string ValueText(const T& value);

    std::ostringstream _out;
    // Current nesting level; Line writes this many indents before its text.
    int _depth = 0;
};

// Builds container names by recursion: a vector of map<string, int> becomes
// "List<Dictionary<string,int>>". The basic types are matched exactly, so unsigned, for instance,
// takes the last branch and gets its C++ type name.
template <typename T> std::string LogDump::NameOf() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>) {
        return "long";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, const char*>) {
        return "string";
    } else if constexpr (IsList<T>::value) {
        return "List<" + NameOf<typename T::value_type>() + ">";
    } else if constexpr (IsMap<T>::value) {
        return "Dictionary<" + NameOf<typename T::key_type>() + "," + NameOf<typename T::mapped_type>() + ">";
    } else {
        return UnqualifiedName(eng::TypeName(typeid(T)));
    }
}

// The order of the branches matters. A bool could also be streamed, but would then print as 1 or
// 0, and an enum is written as its number whether or not it converts by itself.
template <typename T> std::string LogDump::ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, const char*>) {
        // A null text pointer prints as empty, since building a string from null is undefined.
        return value ? value : "";
    } else if constexpr (requires(std::ostream & os) { os << value; }) {
        // Default stream formatting keeps six significant digits, so the float 1234567 prints as
        // 1.23457e+06.
        std::ostringstream text;
        text << value;
        return text.str();
    } else {
        // Reached by types with no text form. A list inside a list ends here, so its entry reads
        // "(List<int>)[0]=List<int>" and its contents are not written.
        return NameOf<T>();
    }
}

// Writes a braced block with one item per entry. Maps label an entry with its key, lists with its
// index: a vector holding 7 and 9 gives "(int)[0]=7" and "(int)[1]=9". An unordered_map comes out
// in its own iteration order, so two dumps of equal maps can differ.
template <typename T> void LogDump::Entries(const T& container) {
    Open();
    int index = 0;
    for (const auto& entry : container) {
        if constexpr (IsMap<T>::value) {
            using V = typename T::mapped_type;
            const std::string head = "(" + NameOf<V>() + ")[" + ValueText(entry.first) + "]";
            if constexpr (DumpableRecord<V>) {
                Line(head);
                Open();
                entry.second.DumpFields(*this);
                Close();
            } else {
                Line(head + "=" + ValueText(entry.second));
            }
        } else {
            using V = typename T::value_type;
            const std::string head = "(" + NameOf<V>() + ")[" + std::to_string(index) + "]";
            if constexpr (DumpableRecord<V>) {
                Line(head);
                Open();
                entry.DumpFields(*this);
                Close();
            } else {
                Line(head + "=" + ValueText(entry));
            }
        }
        ++index;
    }
    Close();
}

template <typename T> void LogDump::Context(int position, const T& value) {
    // const char* is left out because it is text, not a pointer to an object. Other pointers are
    // followed by calling Context again on the target, so a pointer to a null pointer also ends in
    // the null notice.
    if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, const char*>) {
        if (!value) {
            NullContext(position);
        } else {
            Context(position, *value);
        }
    } else if constexpr (std::is_null_pointer_v<T>) {
        NullContext(position);
    } else if constexpr (DumpableRecord<T>) {
        // Records are tested before containers and plain values, so a type that has DumpFields is
        // written field by field even if it can also be streamed.
        Line(NameOf<T>());
        Open();
        value.DumpFields(*this);
        Close();
    } else if constexpr (IsList<T>::value || IsMap<T>::value) {
        Line(NameOf<T>() + " (Count:" + std::to_string(value.size()) + ")");
        Entries(value);
    } else {
        Line(NameOf<T>() + "=" + ValueText(value));
    }
}

// Field("hp", 5) writes "(int)hp=5"; a vector of two ints named "ids" writes "(List<int>)ids
// (Count:2)" and then its entries. Unlike Context, this does not follow pointers: a field that
// points to a record prints an address.
template <typename T> void LogDump::Field(const char* name, const T& value) {
    const std::string head = "(" + NameOf<T>() + ")" + name;
    if constexpr (DumpableRecord<T>) {
        Line(head);
        Open();
        value.DumpFields(*this);
        Close();
    } else if constexpr (IsList<T>::value || IsMap<T>::value) {
        Line(head + " (Count:" + std::to_string(value.size()) + ")");
        Entries(value);
    } else {
        Line(head + "=" + ValueText(value));
    }
}
