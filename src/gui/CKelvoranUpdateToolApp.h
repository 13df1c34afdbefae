// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

// The application: runs the main window modally, then destroys it, which closes the port. Its
// name is the executable's, the caption of every message box.
class CKelvoranUpdateToolApp : public QApplication {
    Q_OBJECT

public:
    CKelvoranUpdateToolApp(int& argc, char** argv);

    // Runs the whole program; false, as nothing is left to run afterwards.
    bool InitInstance();

private:
    std::unique_ptr<QTranslator> m_pQtTranslation;
};
