/*
 * Reads a small settings file of at most kMaxFileBytes into a fixed text buffer and parses it in
 * place. parse splits the buffer into lines, and each line becomes a section or key entry whose
 * name and value are offsets into that same buffer. Zero bytes written over brackets, '=' and
 * trailing blanks end each name and value. value walks the entries in file order, so load must
 * succeed before it is called, and readApplicationPath accepts only an absolute folder from the
 * settings file.
 */
#include "common/IniFile.h"

#include <cstring>

#include "common/PluginCheck.h"
#include "common/PluginPaths.h"
#include "platform/PlatformFolders.h"

namespace {

enum : int32_t { kEntryEmpty = 0, kEntrySection = 1, kEntryKey = 2 };

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// An entry counts only when its name offset is set, and a key also needs a value offset.
bool isValid(const SIniEntry& entry) {
  return entry.name >= 0 && (entry.kind == kEntrySection || (entry.kind == kEntryKey && entry.value >= 0));
}

}  // namespace

CIniFile::CIniFile() {
  clear();
}

void CIniFile::clear() {
  m_size = 0;
  m_count = 0;
  for (SIniEntry& entry : m_entries) {
    entry = SIniEntry{kEntryEmpty, -1, -1};
  }
  std::memset(m_text, 0, sizeof m_text);
}

bool CIniFile::load(const char* path) {
  pluginCheck(path != nullptr);
  clear();
  int file = -1;
  // An empty path is refused before opening, and the file is opened without create or write.
  if (path[0] == '\0' || !openPluginFile(file, path, false, false)) {
    return false;
  }
  bool loaded = false;
  const int64_t length = pluginFileLength(file);
  // A length of 1 to kMaxFileBytes (1022) leaves room for the terminator at m_text[m_size] inside
  // the 1024-byte buffer; an empty or longer file is refused.
  if (length >= 1 && length <= kMaxFileBytes) {
    m_size = static_cast<uint32_t>(length);
    if (readPluginFile(file, m_text, m_size)) {
      m_text[m_size] = '\0';
      parse();
      // A file with no recognised line fails here, and the clear below empties the reader so a
      // later value call fails its check.
      loaded = m_count > 0;
    }
  }
  closePluginFile(file);
  if (!loaded) {
    clear();
  }
  return loaded;
}

// Lines end with LF or CR LF; a last line without its end is not taken.
void CIniFile::parse() {
  int32_t cursor = 0;
  // Once kMaxEntries (16) entries are stored, further lines are not read; blank or unrecognised
  // lines do not count toward the limit.
  while (m_count < kMaxEntries) {
    const char* end = static_cast<const char*>(std::memchr(m_text + cursor, '\n', m_size - cursor));
    if (end == nullptr) {
      return;
    }
    const int32_t lineEnd = static_cast<int32_t>(end - m_text);
    // Zeroing the LF, and a CR just before it, turns the line into a C string: "a=1\r\n" at offset
    // 0 has its LF at 4 and CR at 3 zeroed, leaving "a=1".
    m_text[lineEnd] = '\0';
    if (lineEnd > cursor && m_text[lineEnd - 1] == '\r') {
      m_text[lineEnd - 1] = '\0';
    }
    parseLine(cursor);
    cursor = lineEnd + 1;
  }
}

bool CIniFile::parseLine(int32_t start) {
  SIniEntry entry{kEntryEmpty, -1, -1};
  // Section syntax is tried first, so a line holding both brackets and '=' becomes a section.
  if (!parseSection(start, entry) && !parseKeyValue(start, entry)) {
    return false;
  }
  m_entries[m_count++] = entry;
  return true;
}

bool CIniFile::parseSection(int32_t start, SIniEntry& entry) {
  char* line = m_text + start;
  // The first '[' and first ']' anywhere in the line become spaces and the whole trimmed line is
  // the name, so "[General]" yields "General".
  char* open = std::strchr(line, '[');
  char* close = std::strchr(line, ']');
  if (open == nullptr || close == nullptr) {
    return false;
  }
  *open = ' ';
  *close = ' ';
  entry = SIniEntry{kEntrySection, trimmedText(start, start + static_cast<int32_t>(std::strlen(line))), -1};
  return isValid(entry);
}

bool CIniFile::parseKeyValue(int32_t start, SIniEntry& entry) {
  char* line = m_text + start;
  char* equals = std::strchr(line, '=');
  if (equals == nullptr) {
    return false;
  }
  // split is an offset into m_text, not into the line, because trimmedText works on absolute
  // bounds.
  const int32_t split = static_cast<int32_t>(equals - m_text);
  const int32_t lineEnd = start + static_cast<int32_t>(std::strlen(line));
  *equals = '\0';
  // Example: "Key = val " at offset 0 has split 4 and lineEnd 10; the key trims to "Key" at 0 and
  // the value to "val" at 6, with a zero written at 9.
  entry = SIniEntry{kEntryKey, trimmedText(start, split), trimmedText(split + 1, lineEnd)};
  return isValid(entry);
}

// Cuts blanks and tabs at both ends of text[start, end) and returns its offset.
int32_t CIniFile::trimmedText(int32_t start, int32_t end) {
  while (start < end && isBlank(m_text[start])) {
    ++start;
  }
  while (end > start && isBlank(m_text[end - 1])) {
    --end;
  }
  // end never passes the line's own terminator, so this zero stays inside the line.
  m_text[end] = '\0';
  return start;
}

// The key is searched among the keys after the section, up to the next section.
const char* CIniFile::value(const char* section, const char* key, const char* defaultValue) const {
  // A call before a successful load throws the argument-check code through pluginCheck.
  pluginCheck(section != nullptr && key != nullptr);
  pluginCheck(m_size != 0 && m_count != 0);
  bool inSection = false;
  // The first section with the given name turns on key matching and the next section ends the
  // search, so keys before any section or in a later section of the same name are never found.
  for (uint32_t i = 0; i < m_count; ++i) {
    const SIniEntry& entry = m_entries[i];
    const char* name = m_text + entry.name;
    if (!inSection) {
      inSection = entry.kind == kEntrySection && std::strcmp(name, section) == 0;
    } else if (entry.kind == kEntrySection) {
      return defaultValue;
    } else if (std::strcmp(name, key) == 0) {
      return m_text + entry.value;
    }
  }
  return defaultValue;
}

bool pluginSettingsPath(std::string& path) {
  path.clear();
  std::string home;
  if (!platformHomeFolder(home)) {
    return false;
  }
  path = joinPluginPath(joinPluginPath(home, "Mireval standard"), "plugin.ini");
  return true;
}

bool readApplicationPath(CIniFile& reader, std::string& folder) {
  folder.clear();
  std::string settings;
  // The settings path must also fit a fixed path field before it is read.
  if (!pluginSettingsPath(settings) || settings.size() >= kPluginPathChars || !reader.load(settings.c_str())) {
    return false;
  }
  const char* value = reader.value("General", "ApplicationPath", nullptr);
  // Only a value starting with '/' is accepted, which refuses empty and relative folders.
  if (value == nullptr || value[0] != '/') {
    return false;
  }
  folder = withTrailingSeparator(value);
  return true;
}
