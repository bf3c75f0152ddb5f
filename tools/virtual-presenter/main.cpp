// virtual-presenter: plays a presenter scenario against a running Stagelume, through a virtual
// receiver in the app's receiver folder. Usage: virtual-presenter [--name NAME] [scenario-file]
// (standard input when no file is given). Exit status 1 when any line failed, 2 on bad usage.
#include "ScenarioPlayer.h"
#include "VirtualPresenter.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string name = "presenter-" + std::to_string(getpid());
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc) {
            name = argv[++i];
        } else if (argv[i][0] != '-' && file == nullptr) {
            file = argv[i];
        } else {
            std::fprintf(stderr,
                         "Usage: virtual-presenter [--name NAME] [scenario-file]\n"
                         "Receiver folder: %s\n",
                         SLVirtualReceiver::directory().c_str());
            return 2;
        }
    }
    std::FILE* in = file != nullptr ? std::fopen(file, "r") : stdin;
    if (in == nullptr) {
        std::fprintf(stderr, "virtual-presenter: cannot open %s: %s\n", file, std::strerror(errno));
        return 2;
    }
    VirtualPresenter presenter(SLVirtualReceiver::directory(), name);
    ScenarioPlayer player(presenter, stdout, stderr);
    const int failures = player.playAll(in);
    if (in != stdin)
        std::fclose(in);
    return failures == 0 ? 0 : 1;
}
