// The virtual presenter's scenario parser on arbitrary text, one line at a time: every line is
// either understood within the commands' ranges or refused with a message.
#include "ScenarioParser.h"

#include <cstdlib>
#include <string>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string error;
        const auto command = ScenarioParser::parse(text.substr(start, end - start), error);
        if (!command) {
            check(!error.empty());
        } else {
            switch (command->kind) {
            case ScenarioCommand::Firmware:
                check(command->text.size() == 8);
                break;
            case ScenarioCommand::Wait:
                check(command->milliseconds >= 0 && command->milliseconds <= 3600000);
                break;
            case ScenarioCommand::Rate:
                check(command->a >= 10 && command->a <= 2000);
                break;
            case ScenarioCommand::Rest:
            case ScenarioCommand::Aim:
            case ScenarioCommand::Roll:
                check(command->seconds >= 0 && command->seconds <= 3600);
                break;
            default:
                break;
            }
        }
        start = end + 1;
    }
    return 0;
}
