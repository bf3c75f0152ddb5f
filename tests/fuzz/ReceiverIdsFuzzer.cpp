// ReceiverIDs.txt on arbitrary bytes: parsed as the app reads it at start, and the udev rule the
// app prints for the pairs it accepts.
#include "input/SLReceiverIds.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<std::vector<UsbId>> ids = SLReceiverIds::parse(bytes, error);
    if (!ids) {
        if (error.isEmpty())
            std::abort(); // a refusal always names the line
        return 0;
    }
    const std::string rule = SLReceiverIds::udevRule(*ids);
    // The rule is one line per pair and nothing a file could smuggle in besides.
    if (rule.find('\0') != std::string::npos)
        std::abort();
    return 0;
}
