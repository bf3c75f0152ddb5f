#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A key stroke as the kernel's key codes (linux/input-event-codes.h) on a US layout, for the
// injectors that take physical keys: the keys to press in this order and release in reverse, the
// stroked key last.
struct SLEvdevKeyStroke {
    std::vector<uint16_t> codes;
    bool operator==(const SLEvdevKeyStroke&) const = default;
};

// The stroke for a key as KeyInjector::sendKey names it; nothing for a key or modifier no US
// keyboard has. A character on a key's shifted level ("P", "?") adds Shift.
std::optional<SLEvdevKeyStroke> SLEvdevKeyStrokeFor(const std::string& key,
                                                    const std::vector<std::string>& modifiers);

// Every key code a stroke can use, for declaring a virtual keyboard's keys.
const std::vector<uint16_t>& SLEvdevKeyCodesUsed();
