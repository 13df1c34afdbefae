// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The words after the program's name: on a system whose words are bytes, those very bytes (a
// file name that is not UTF-8 reaches the file system as the user gave it); where the system
// hands over UTF-16, that text in UTF-8.
std::vector<std::string> CommandLineWords(int argc, char** argv);
