// The script runner (lexer, parser and interpreter) on arbitrary texts, against recording
// applications and a shell that only answers: whatever the text, the runner answers with a value
// or an error, and only the script's own `error` may come without a message.
#include "../presentation/PresentationFakes.h"
#include "presentation/SLScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

const SLScriptRunner& runner() {
    static const SLScriptRunner instance = [] {
        auto desktop = std::make_shared<SLScriptDesktop>();
        desktop->add({"Microsoft PowerPoint"}, {"com.microsoft.Powerpoint"},
                     std::make_shared<RecordingBridge>());
        desktop->add({"Keynote"}, {"com.apple.iWork.Keynote"}, std::make_shared<RecordingBridge>());
        desktop->add({"System Events"}, {}, std::make_shared<RecordingBridge>());
        desktop->add({"Finder"}, {}, std::make_shared<RecordingBridge>());
        // No real shell: a random text must not run commands on this machine.
        const auto shell = [](const std::string& command) {
            return command.find('!') == std::string::npos ? SLScriptAnswer::ok(SLScriptValue::text(command))
                                                          : SLScriptAnswer::failure("shell said no", 1);
        };
        return SLScriptRunner(desktop, {[](double) {}, shell});
    }();
    return instance;
}

// Scripts read their words without regard to case: `ERROR` is the `error` statement too.
bool mentionsError(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("error") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SLScriptAnswer answer = runner().run(text);
    if (answer.failed() && !answer.error->message && !mentionsError(text))
        std::abort();
    (void)answer.value.display();
    return 0;
}
