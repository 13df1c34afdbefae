// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CKelvoranUpdateToolApp.h"

int main(int argc, char** argv) {
    CKelvoranUpdateToolApp app(argc, argv);
    app.InitInstance();
    return 0;
}
