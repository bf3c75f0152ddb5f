#include "input/SLReportRecord.h"

namespace {
uint8_t byteAt(const uint8_t* bytes, size_t length, size_t index) {
    return index < length ? bytes[index] : 0;
}
} // namespace

SLReportRecord SLReportRecord::fromReport(const uint8_t* bytes, size_t length) {
    SLReportRecord record;
    record.byte0 = byteAt(bytes, length, 0);
    record.type = byteAt(bytes, length, 1);
    record.identity = byteAt(bytes, length, 2);
    for (size_t k = 0; k < 8; ++k) {
        const size_t low = 3 + 2 * k;
        record.w[k] =
            static_cast<uint16_t>(byteAt(bytes, length, low) | (byteAt(bytes, length, low + 1) << 8));
    }
    return record;
}
