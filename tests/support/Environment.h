// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>

#include <string>

// A variable of this process's environment set or removed, in the way of the system the tests
// run on: Windows' C library has neither setenv nor unsetenv, and an empty value removes one.
inline void SetEnvironmentValue(const char* pszName, const std::string& strValue) {
#ifdef _WIN32
    _putenv_s(pszName, strValue.c_str());
#else
    setenv(pszName, strValue.c_str(), 1);
#endif
}

inline void RemoveEnvironmentValue(const char* pszName) {
#ifdef _WIN32
    _putenv_s(pszName, "");
#else
    unsetenv(pszName);
#endif
}
