// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonLine.h"

#include <cmath>

namespace {

// Whole numbers up to this size are exact in a double.
constexpr double kLargestWholeDouble = 9007199254740992.0;

const nlohmann::json* Member(const nlohmann::json& object, const char* pKey) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(pKey);
    return it != object.end() ? &*it : nullptr;
}

}  // namespace

std::string JsonLine(const nlohmann::json& object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

nlohmann::json JsonNumber(double dValue) {
    if (std::isfinite(dValue) && std::trunc(dValue) == dValue &&
        std::fabs(dValue) <= kLargestWholeDouble) {
        return static_cast<int64_t>(dValue);
    }
    return dValue;
}

nlohmann::json TextOrNull(const std::string& strText) {
    return strText.empty() ? nlohmann::json(nullptr) : nlohmann::json(strText);
}

std::string JsonText(const nlohmann::json& object, const char* pKey) {
    const nlohmann::json* pValue = Member(object, pKey);
    return pValue != nullptr && pValue->is_string() ? pValue->get<std::string>() : std::string();
}

double JsonDouble(const nlohmann::json& object, const char* pKey) {
    const nlohmann::json* pValue = Member(object, pKey);
    return pValue != nullptr && pValue->is_number() ? pValue->get<double>() : 0;
}

int JsonInt(const nlohmann::json& object, const char* pKey) {
    const nlohmann::json* pValue = Member(object, pKey);
    if (pValue == nullptr || !pValue->is_number()) {
        return 0;
    }
    const double dValue = pValue->get<double>();
    return std::trunc(dValue) == dValue ? static_cast<int>(dValue) : 0;
}
