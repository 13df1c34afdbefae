// SPDX-License-Identifier: GPL-3.0-or-later
// A C program that only prints a line: what starting a program costs on this machine, which the
// command line's own start is held against.
#include <stdio.h>

int main(void) {
    puts("kelvoran-bench-print-only 1.0");
    return 0;
}
