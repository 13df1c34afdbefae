// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FileEnds.h"

std::optional<ERunEnd> CountEnd(const SFileEnds& ends, ECountResult result) {
    switch (result) {
        case ECountResult::Ok:
            return std::nullopt;
        case ECountResult::OpenFailed:
            return ends.openFailed;
        case ECountResult::ReadFailed:
            return ends.readFailed;
        case ECountResult::Empty:
            return ends.empty;
        case ECountResult::FormatError:
            break;
    }
    return ends.formatError;
}
