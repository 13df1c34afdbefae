// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Tells whether entries were made, removed or renamed in any of some folders since it was last
// asked, without looking at them: the kernel queues the changes (inotify). Where that cannot be
// had, every question is answered yes.
class CFolderChangeWatch {
public:
    // Folders that do not exist are left out.
    explicit CFolderChangeWatch(const std::vector<std::string>& folders);
    ~CFolderChangeWatch();
    CFolderChangeWatch(const CFolderChangeWatch&) = delete;
    CFolderChangeWatch& operator=(const CFolderChangeWatch&) = delete;

    // True when something changed since the watch was made or last asked; takes the changes, so
    // that the next call tells only of later ones.
    bool TakeChange();

private:
    int m_fd = -1;
};
