#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// How deeply a property list's arrays and dictionaries nest, read from the raw bytes before any
// parser sees them: libplist and the conversion to Qt values recurse once per level, so a file of
// a few hundred kilobytes nesting tens of thousands of levels would overflow the stack.
class SLPropertyListDepth {
  public:
    // Settings files nest three levels; anything near this is no settings file.
    static constexpr size_t kMaximumDepth = 64;
    // A binary list refers to shared objects; copied out, no settings file comes near this.
    static constexpr uint64_t kMaximumNodes = 1'000'000;

    // Whether the data nests no deeper than limit. XML is counted by its <array> and <dict> tags
    // (text that only looks like one counts too); a binary list by walking its object table, where
    // a container that holds itself, or a tree of more than kMaximumNodes objects, fails too.
    static bool withinDepth(const QByteArray& data, size_t limit = kMaximumDepth);

  private:
    static bool xmlWithinDepth(const QByteArray& data, size_t limit);
    static bool binaryWithinDepth(const QByteArray& data, size_t limit);
};
