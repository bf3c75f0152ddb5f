#include "presentation/SLRunScriptCommand.h"

#include "presentation/SLScriptRunner.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

bool readScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

int SLRunScriptCommand::run(const std::string& path, std::FILE* out, std::FILE* err) {
    std::string source;
    if (!readScript(path, source)) {
        std::fprintf(err, "stagelume: cannot read the script '%s'\n", path.c_str());
        return 1;
    }
    const SLScriptAnswer answer = SLScriptRunner::current().run(source);
    if (answer.failed()) {
        std::fprintf(err, "%s\n",
                     answer.error->message.value_or("The script failed without a message.").c_str());
        return 1;
    }
    const std::string shown = answer.value.display();
    if (!shown.empty())
        std::fprintf(out, "%s\n", shown.c_str());
    return 0;
}
