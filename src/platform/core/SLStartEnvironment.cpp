#include "platform/core/SLStartEnvironment.h"

#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Captured {
    std::vector<std::string> texts;
    std::vector<char*> entries;
};

// Written once by capture() before other threads start, only read afterwards.
Captured* captured = nullptr;

} // namespace

void SLStartEnvironment::capture() {
    if (captured != nullptr)
        return;
    auto* snapshot = new Captured;
    for (char** entry = environ; *entry != nullptr; ++entry)
        snapshot->texts.emplace_back(*entry);
    for (std::string& text : snapshot->texts)
        snapshot->entries.push_back(text.data());
    snapshot->entries.push_back(nullptr);
    captured = snapshot;
}

char* const* SLStartEnvironment::entries() {
    return captured != nullptr ? captured->entries.data() : environ;
}

QProcessEnvironment SLStartEnvironment::processEnvironment() {
    QProcessEnvironment environment;
    for (char* const* entry = entries(); *entry != nullptr; ++entry) {
        const QString text = QString::fromLocal8Bit(*entry);
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals > 0)
            environment.insert(text.left(equals), text.mid(equals + 1));
    }
    return environment;
}
