// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CKelvoranUpdateToolApp.h"
#include "gui/WindowArguments.h"

int main(int argc, char** argv) {
    if (const std::optional<int> nExit = AnswerBeforeTheWindow(argc, argv)) {
        return *nExit;
    }
    CKelvoranUpdateToolApp app(argc, argv);
    if (const std::optional<int> nExit = RefuseUnknownArguments(app.arguments().mid(1))) {
        return *nExit;
    }
    app.InitInstance();
    return 0;
}
