// glintra-sim: plays the levels' groups through the tile game with a model of a player and prints the table.
#include "tools/sim/Simulator.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return sim::Simulator::Main(arguments, std::cout, std::cerr);
}
