// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkRules.h"

ELinkStep EscZokStepAfterPing(uint8_t nLinkState, EPingOutcome outcome, bool bRefreshVersion) {
    switch (outcome) {
        case EPingOutcome::ExchangeFailed:
            return ELinkStep::LoseLink;
        case EPingOutcome::NoRightAnswer:
            return nLinkState == 1 ? ELinkStep::Keep : ELinkStep::FallToSilent;
        case EPingOutcome::RightAnswer:
            break;
    }
    if (nLinkState == 1 || (nLinkState == 3 && bRefreshVersion)) {
        return ELinkStep::QueryVersion;
    }
    return ELinkStep::Keep;
}

ELinkStep OrniiiStepAfterPing(uint8_t nLinkState, EPingOutcome outcome, bool bRefreshVersion) {
    switch (outcome) {
        case EPingOutcome::ExchangeFailed:
            return ELinkStep::LoseLink;
        case EPingOutcome::NoRightAnswer:
            return ELinkStep::FallToSilent;
        case EPingOutcome::RightAnswer:
            break;
    }
    if (nLinkState == 2 && !bRefreshVersion) {
        return ELinkStep::Keep;
    }
    return ELinkStep::QueryVersion;
}
