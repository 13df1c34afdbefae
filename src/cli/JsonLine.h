// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string>

// One object as a line of JSON Lines: compact, its keys in sorted order, texts in UTF-8, with
// its line feed.
std::string JsonLine(const nlohmann::json& object);
// A number as the lines write it: a whole number without a fraction ("26", not "26.0").
nlohmann::json JsonNumber(double dValue);
// Empty text is null: no port yet, no version read.
nlohmann::json TextOrNull(const std::string& strText);
// The value of a key as text, number or whole number; empty or 0 for a missing key, one of
// another type, or a number with a fraction asked for as a whole one.
std::string JsonText(const nlohmann::json& object, const char* pKey);
double JsonDouble(const nlohmann::json& object, const char* pKey);
int JsonInt(const nlohmann::json& object, const char* pKey);
