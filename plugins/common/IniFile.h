#pragma once
// The plug-ins' own reader of the small settings file that the program writes
// at every start, and the lookup of the program's folder through it.

#include <cstdint>
#include <string>

struct SIniEntry {
  int32_t kind;   // 0 empty, 1 section, 2 key
  int32_t name;   // offset of the name in the text, -1 none
  int32_t value;  // offset of the value in the text, -1 none
};

class CIniFile {
public:
  static constexpr uint32_t kMaxEntries = 16;
  static constexpr uint32_t kTextBytes = 1024;
  static constexpr uint32_t kMaxFileBytes = kTextBytes - 2;

  CIniFile();
  void clear();
  // True when the file was read and at least one section or key was found.
  bool load(const char* path);
  // The value text inside the reader, or defaultValue.
  const char* value(const char* section, const char* key, const char* defaultValue) const;
  uint32_t entryCount() const { return m_count; }

private:
  void parse();
  bool parseLine(int32_t start);
  bool parseSection(int32_t start, SIniEntry& entry);
  bool parseKeyValue(int32_t start, SIniEntry& entry);
  int32_t trimmedText(int32_t start, int32_t end);

  uint32_t m_size = 0;
  uint32_t m_count = 0;
  SIniEntry m_entries[kMaxEntries];
  char m_text[kTextBytes];
};

// The settings file of the program: <home>/Mireval standard/plugin.ini.
bool pluginSettingsPath(std::string& path);
// The program's folder, with a trailing separator, read by the given reader.
// An empty or relative folder is refused.
bool readApplicationPath(CIniFile& reader, std::string& folder);
