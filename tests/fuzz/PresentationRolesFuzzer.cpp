// The user's role table (PresentationRoles.json) on arbitrary bytes, parsed against the built-in
// rows and merged as the app does at start.
#include "presentation/SLPresentationRoles.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
std::vector<SLPresentationRole> defaults;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    defaults = SLPresentationRoles::builtIn();
    if (defaults.empty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::string error;
    const auto user = SLPresentationRoles::parse(bytes, defaults, error);
    if (!user) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const std::vector<SLPresentationRole> roles = SLPresentationRoles::merged(defaults, *user);
    if (roles.size() < defaults.size())
        std::abort(); // the user's rows replace or add, never remove
    return 0;
}
