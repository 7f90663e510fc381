// Checks a content folder the way the game does at start and lists every problem, one line
// each as "file: object path: problem" (the same check as `shopalong --validate`).
//
//   validate_content DIR
//
// Exit code 0 when the content is sound, 3 when it has problems, 2 on wrong usage.
#include "platform/boot/exit_codes.hpp"
#include "platform/headless/headless_run.hpp"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: validate_content DIR\n";
        return host::kExitUsage;
    }
    return host::validateContent(argv[1], std::cout, std::cerr);
}
