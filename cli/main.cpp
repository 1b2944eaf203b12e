#include "run.h"

#include <iostream>

int main(int argc, char* argv[]) {
    return cli::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
