// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkRules.h"

#include "common/ControlIds.h"

ELinkStep EscZokStepAfterPing(uint8_t nLinkState, EPingOutcome outcome, bool bRefreshVersion) {
    switch (outcome) {
        case EPingOutcome::ExchangeFailed:
            return ELinkStep::LoseLink;
        case EPingOutcome::NoRightAnswer:
            return nLinkState == LINK_ADAPTER ? ELinkStep::Keep : ELinkStep::FallToSilent;
        case EPingOutcome::RightAnswer:
            break;
    }
    if (nLinkState == LINK_ADAPTER || (nLinkState == LINK_UPDATED && bRefreshVersion)) {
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
    if (nLinkState == LINK_DEVICE && !bRefreshVersion) {
        return ELinkStep::Keep;
    }
    return ELinkStep::QueryVersion;
}
