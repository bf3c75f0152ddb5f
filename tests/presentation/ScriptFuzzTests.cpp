// Random script texts against the runner: whatever the text, the runner answers with a value or
// an error that has a message, and never crashes or hangs. STAGELUME_FUZZ_SECONDS=600 runs it for
// ten minutes instead of the fixed count.
#include "PresentationFakes.h"
#include "presentation/SLAppleScriptHelper.h"
#include "presentation/SLScriptRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> texts = {
        SLAppleScriptHelper::keynoteIsOpenOrNot(),
        SLAppleScriptHelper::keynoteIsPlayingOrNot(),
        SLAppleScriptHelper::keynotePlay(),
        SLAppleScriptHelper::keynoteStop(),
        SLAppleScriptHelper::keynoteBlack(),
        SLAppleScriptHelper::pptIsInstalledOrNot(),
        SLAppleScriptHelper::pptVersion(),
        SLAppleScriptHelper::pptIsOpenOrNot(),
        SLAppleScriptHelper::pptIsPlayingOrNot(),
        SLAppleScriptHelper::pptIsFrontmost(),
        SLAppleScriptHelper::pptPlay(),
        SLAppleScriptHelper::pptStop(),
        SLAppleScriptHelper::pptBlack(),
        SLAppleScriptHelper::pptPointerModeAuto(),
        SLAppleScriptHelper::pptPointerModePaint(),
    };
    return texts;
}

const std::vector<std::string> kPieces = {
    "tell ",
    "application ",
    "\"Microsoft PowerPoint\" ",
    "\"System Events\" ",
    "\"Finder\" ",
    "to ",
    "end ",
    "tell\n",
    "if ",
    "then ",
    "then\n",
    "else\n",
    "end if\n",
    "try\n",
    "end try\n",
    "on error e\n",
    "set ",
    "x ",
    "to ",
    "return ",
    "(",
    ")",
    "{",
    "}",
    ", ",
    "is ",
    "not ",
    "or ",
    "and ",
    "of ",
    "exists ",
    "first ",
    "process ",
    "where ",
    "it ",
    "frontmost ",
    "name ",
    "running ",
    "version ",
    "slide state ",
    "slide show view ",
    "slide show window ",
    "active presentation ",
    "document window 1 ",
    "slide show state paused ",
    "keystroke ",
    "\"b\" ",
    "using ",
    "{command down} ",
    "activate\n",
    "delay 0 ",
    "error ",
    "\"msg\" ",
    "true ",
    "false ",
    "1 ",
    "-",
    "&",
    "=",
    "\"",
    "\\",
    "--",
    "(*",
    "*)",
    "#",
    "\n",
    "\r\n",
    "  ",
    "\xC2\xAC",
    "\xFF",
    "@",
    "¬",
    "do shell script ",
    "get ",
    "start ",
    "stop ",
    "exit slide show ",
    "front document ",
    "the ",
    "id ",
};

std::string randomText(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 2);
    std::string text;
    if (kind(random) == 0) {
        // A known text, mangled: spans cut, doubled or swapped for pieces.
        text = seeds()[random() % seeds().size()];
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < edits && !text.empty(); ++i) {
            const size_t at = random() % text.size();
            const size_t length = std::min<size_t>(random() % 24, text.size() - at);
            switch (random() % 3) {
            case 0:
                text.erase(at, length);
                break;
            case 1:
                text.insert(at, text.substr(at, length));
                break;
            default:
                text.replace(at, length, kPieces[random() % kPieces.size()]);
            }
        }
    } else if (kind(random) == 1) {
        const int count = static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i)
            text += kPieces[random() % kPieces.size()];
    } else {
        const int count = static_cast<int>(random() % 200);
        for (int i = 0; i < count; ++i)
            text += static_cast<char>(random() % 256);
    }
    return text;
}

} // namespace

TEST(ScriptFuzz, RandomTextsGetAValueOrAnErrorWithAMessage) {
    auto desktop = std::make_shared<SLScriptDesktop>();
    auto powerPoint = std::make_shared<RecordingBridge>();
    desktop->add({"Microsoft PowerPoint"}, {"com.microsoft.Powerpoint"}, powerPoint);
    desktop->add({"System Events"}, {}, std::make_shared<RecordingBridge>());
    desktop->add({"Finder"}, {}, std::make_shared<RecordingBridge>());
    // No shell: random texts must not run commands on this machine.
    const SLScriptRunner runner(desktop, {[](double) {}, nullptr});

    const char* seconds = std::getenv("STAGELUME_FUZZ_SECONDS");
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::atoi(seconds) : 0);
    std::mt19937 random(20261213);
    long texts = 0, compiled = 0;
    while (seconds ? std::chrono::steady_clock::now() < until : texts < 20000) {
        const std::string text = randomText(random);
        const SLScriptAnswer answer = runner.run(text);
        ++texts;
        if (answer.failed()) {
            compiled += answer.error->number != -2741;
            // Only the script's own `error` may come without a message.
            if (!answer.error->message) {
                ASSERT_NE(text.find("error"), std::string::npos) << text;
            }
        } else {
            ++compiled;
        }
        powerPoint->calls.clear();
    }
    std::printf("%ld random texts, %ld compiled and ran\n", texts, compiled);
    EXPECT_GT(compiled, texts / 50);
}
