#pragma once
// Exchange file names: the host document's name reduced to safe characters.

#include <string>

bool isAllowedFileNameChar(char c);
// Every character that is not a letter, a digit or one of + - ( ) _ becomes '_'.
std::string sanitizeExchangeFileName(const std::string& name);
// The document name without its folder (after the last backslash) and
// without its extension (from the last dot on), sanitised.
std::string exchangeBaseName(const std::string& documentName);
// base + "." + "ppm" (header kind 1) or "pfm" (header kind 2); empty otherwise.
std::string exchangeFileName(const std::string& baseName, int headerKind);
