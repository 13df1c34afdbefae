// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a message box looks: with the error icon, or a plain box with only an OK button.
enum class EMessageBoxKind { ErrorIcon, OkOnly };
