/*
 * Builds an exchange file name from the host's document name. It strips the folder and extension,
 * replaces unsafe characters, then adds the suffix for the header kind.
 */
#include "common/ExchangeNames.h"

#include "common/ExchangeFormat.h"

bool isAllowedFileNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '(' || c == ')' || c == '_';
}

std::string sanitizeExchangeFileName(const std::string& name) {
  std::string clean = name;
  for (char& c : clean) {
    if (!isAllowedFileNameChar(c)) {
      c = '_';
    }
  }
  return clean;
}

std::string exchangeBaseName(const std::string& documentName) {
  std::string name = documentName;
  // Only backslash counts as a folder separator. A forward slash stays and becomes '_'.
  const size_t separator = name.rfind('\\');
  if (separator != std::string::npos) {
    name.erase(0, separator + 1);
  }
  // Only the last extension is cut, so "scan.v2.tif" gives "scan_v2".
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    name.erase(dot);
  }
  return sanitizeExchangeFileName(name);
}

std::string exchangeFileName(const std::string& baseName, int headerKind) {
  // An empty base name gives no file name, whatever the header kind.
  if (baseName.empty()) {
    return {};
  }
  if (headerKind == kHeaderKindPpm) {
    return baseName + ".ppm";
  }
  if (headerKind == kHeaderKindPfm) {
    return baseName + ".pfm";
  }
  return {};
}
