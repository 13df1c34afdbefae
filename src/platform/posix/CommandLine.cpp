// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

// Copies the arguments into strings, leaving out the program's own name in front; without
// arguments the list is empty.
std::vector<std::string> CommandLineWords(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        words.emplace_back(argv[i]);
    }
    return words;
}
