// glintra-content: the content pipeline's command-line program.
#include "tools/content/ContentTool.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tools::ContentTool().Run(args);
}
