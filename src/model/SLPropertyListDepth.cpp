#include "model/SLPropertyListDepth.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr char kBinaryMagic[] = "bplist00";
constexpr qsizetype kTrailerSize = 32;

// A big-endian unsigned number of 1 to 8 bytes at offset; false when it does not fit in data.
bool readNumber(const QByteArray& data, uint64_t offset, unsigned width, uint64_t& value) {
    if (width == 0 || width > 8 || offset > uint64_t(data.size()) || uint64_t(data.size()) - offset < width)
        return false;
    value = 0;
    for (unsigned i = 0; i < width; ++i)
        value = value << 8 | static_cast<uint8_t>(data[static_cast<qsizetype>(offset + i)]);
    return true;
}

// One binary object table: where each object starts and which objects a container refers to.
class BinaryTable {
  public:
    explicit BinaryTable(const QByteArray& data) : data_(data) {}

    bool readTrailer() {
        if (data_.size() < qsizetype(sizeof(kBinaryMagic) - 1) + kTrailerSize)
            return false;
        const uint64_t trailer = uint64_t(data_.size() - kTrailerSize);
        offsetWidth_ = static_cast<uint8_t>(data_[static_cast<qsizetype>(trailer + 6)]);
        referenceWidth_ = static_cast<uint8_t>(data_[static_cast<qsizetype>(trailer + 7)]);
        uint64_t tableOffset = 0;
        if (!readNumber(data_, trailer + 8, 8, objectCount_) || !readNumber(data_, trailer + 16, 8, root_) ||
            !readNumber(data_, trailer + 24, 8, tableOffset) || offsetWidth_ == 0 || offsetWidth_ > 8 ||
            referenceWidth_ == 0 || referenceWidth_ > 8 || root_ >= objectCount_ || tableOffset > trailer ||
            objectCount_ > (trailer - tableOffset) / offsetWidth_)
            return false;
        tableOffset_ = tableOffset;
        return true;
    }
    uint64_t objectCount() const { return objectCount_; }
    uint64_t root() const { return root_; }

    // The objects a container refers to; nothing for other objects and for what cannot be read
    // (libplist refuses that itself: only the depth is judged here).
    std::vector<uint64_t> children(uint64_t object) const {
        std::vector<uint64_t> found;
        uint64_t start = 0;
        if (!readNumber(data_, tableOffset_ + object * offsetWidth_, offsetWidth_, start) ||
            start >= uint64_t(data_.size()))
            return found;
        const uint8_t marker = static_cast<uint8_t>(data_[static_cast<qsizetype>(start)]);
        const unsigned type = marker >> 4;
        // 0xA array, 0xB ordered set, 0xC set, 0xD dictionary (keys, then values).
        if (type < 0xA || type > 0xD)
            return found;
        uint64_t count = marker & 0x0F;
        uint64_t references = start + 1;
        if (count == 0x0F) {
            uint64_t sizeMarker = 0;
            if (!readNumber(data_, references, 1, sizeMarker) || (sizeMarker >> 4) != 0x1 ||
                (sizeMarker & 0x0F) > 3 ||
                !readNumber(data_, references + 1, 1u << (sizeMarker & 0x0F), count))
                return found;
            references += 1 + (uint64_t{1} << (sizeMarker & 0x0F));
        }
        const uint64_t room =
            (uint64_t(data_.size()) - std::min<uint64_t>(references, data_.size())) / referenceWidth_;
        const uint64_t total = std::min(type == 0xD ? std::min(count, UINT64_MAX / 2) * 2 : count, room);
        for (uint64_t i = 0; i < total; ++i) {
            uint64_t child = 0;
            if (readNumber(data_, references + i * referenceWidth_, referenceWidth_, child) &&
                child < objectCount_)
                found.push_back(child);
        }
        return found;
    }

  private:
    const QByteArray& data_;
    uint8_t offsetWidth_ = 0;
    uint8_t referenceWidth_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t root_ = 0;
    uint64_t tableOffset_ = 0;
};

} // namespace

bool SLPropertyListDepth::withinDepth(const QByteArray& data, size_t limit) {
    return data.startsWith(kBinaryMagic) ? binaryWithinDepth(data, limit) : xmlWithinDepth(data, limit);
}

bool SLPropertyListDepth::xmlWithinDepth(const QByteArray& data, size_t limit) {
    const std::string_view text(data.constData(), static_cast<size_t>(data.size()));
    // The tag's name ends there: "<arrays>" or "<dictionary>" are other names.
    const auto named = [&](size_t at, std::string_view name) {
        return text.substr(at, name.size()) == name &&
               (at + name.size() == text.size() ||
                std::string_view(">/ \t\r\n").find(text[at + name.size()]) != std::string_view::npos);
    };
    size_t depth = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const bool closing = text.substr(at + 1, 1) == "/";
        const size_t name = at + (closing ? 2 : 1);
        if (!named(name, "array") && !named(name, "dict"))
            continue;
        if (closing) {
            depth = depth > 0 ? depth - 1 : 0;
            continue;
        }
        // "<array/>" opens nothing.
        const size_t end = text.find('>', name);
        if (end != std::string_view::npos && text[end - 1] == '/')
            continue;
        if (++depth > limit)
            return false;
    }
    return true;
}

// Depth-first over the object table with a stack of its own, each object's height kept once it
// is known, so that shared objects are walked once and a loop is seen.
bool SLPropertyListDepth::binaryWithinDepth(const QByteArray& data, size_t limit) {
    BinaryTable table(data);
    // Without a readable trailer libplist reads nothing either.
    if (!table.readTrailer())
        return true;
    // readTrailer() made sure the table fits in the file: fewer objects than the file has bytes.
    constexpr uint8_t kUnseen = 0, kOnPath = 1, kDone = 2;
    std::vector<uint8_t> state(static_cast<size_t>(table.objectCount()), kUnseen);
    std::vector<size_t> height(state.size(), 0);
    // Objects a binary list shares are copied wherever they are referred to: a small file can
    // stand for an exponential tree.
    std::vector<uint64_t> nodes(state.size(), 0);
    struct Frame {
        uint64_t object;
        std::vector<uint64_t> children;
        size_t next = 0;
    };
    std::vector<Frame> path;
    const auto enter = [&](uint64_t object) {
        Frame frame{object, table.children(object), 0};
        state[object] = kOnPath;
        path.push_back(std::move(frame));
        return path.size() <= limit;
    };
    if (!enter(table.root()))
        return false;
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.children.size()) {
            size_t tallest = 0;
            uint64_t below = 0;
            for (const uint64_t child : top.children) {
                tallest = std::max(tallest, height[child]);
                below = std::min<uint64_t>(below + nodes[child], kMaximumNodes);
            }
            height[top.object] = tallest + 1;
            nodes[top.object] = below + 1;
            if (nodes[top.object] > kMaximumNodes)
                return false;
            state[top.object] = kDone;
            path.pop_back();
            continue;
        }
        const uint64_t child = top.children[top.next++];
        if (state[child] == kOnPath)
            return false;
        if (state[child] == kDone) {
            if (path.size() + height[child] > limit)
                return false;
            continue;
        }
        if (!enter(child))
            return false;
    }
    return true;
}
