// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct SRunEnd;

// Where one run tells what happens to its device: the console host reports the window's texts,
// the commands the rest. The text console and the JSON Lines output each implement it.
class CRunReport {
public:
    virtual ~CRunReport() = default;

    virtual void Status(const std::string& strText) = 0;
    virtual void Version(const std::string& strText) = 0;
    // The progress field's text; a blank or empty field ends the progress.
    virtual void Progress(const std::string& strField) = 0;
    // A message box's text, or a line of the program's own about the run.
    virtual void Message(const std::string& strText) = 0;
    // The port the run has opened, and its USB location where known.
    virtual void Attached(const std::string& strPort, const std::string& strLocation) = 0;
    virtual void End(const SRunEnd& end) = 0;
};
