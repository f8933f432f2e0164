// glintra-art-bake DIR: paints every sprite of the art kit into DIR, one PNG each, for the application
// package (build/package/art).
#include "tools/art/ArtBaker.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glintra-art-bake DIR\n");
        return 2;
    }
    std::string error;
    if (!art::ArtBaker::Bake(argv[1], error)) {
        std::fprintf(stderr, "glintra-art-bake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
