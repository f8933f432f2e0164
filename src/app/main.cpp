#include "app/AppOptions.h"
#include "app/MainLoop.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Log lines reach a pipe or file as they are written, not when a buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::AppOptions::ParseResult parsed = app::AppOptions::Parse(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "glintra: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    return app::MainLoop(parsed.options).Run();
}
