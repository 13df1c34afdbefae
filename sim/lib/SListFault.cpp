// SPDX-License-Identifier: GPL-3.0-or-later
#include "SListFault.h"

#include <cstring>

#include "CListFolder.h"
#include "DevsimTexts.h"
#include "platform/RegularFile.h"

QString DescribeListFault(const SListFault& fault) {
    switch (fault.eKind) {
        case EListFault::NotRegular:
            return devsimtext::kReasonNotRegular.toString();
        case EListFault::TooLarge:
            return devsimtext::kReasonTooLarge.toString().arg(kMaxSmallFileBytes);
        case EListFault::LockHeld:
            return devsimtext::kReasonLockHeld.toString().arg(CListFolder::kLockWaitMs);
        case EListFault::System:
            break;
    }
    return QString::fromLocal8Bit(std::strerror(fault.nError));
}
