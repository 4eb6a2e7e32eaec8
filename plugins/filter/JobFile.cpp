/*
 * Builds the job file that the program reads. CXmlWriter gathers the whole XML text in memory;
 * flush writes it in one call, and close releases the handle and drops the text. writeJobFile
 * prepares the exchange folder and the image names, checks that the job path fits the record,
 * stores that path for the launch, and then writes and closes the file.
 */
#include "filter/JobFile.h"

#include <cstdio>

#include "common/PluginCheck.h"
#include "common/PluginPaths.h"
#include "filter/FilterPlugin.h"

namespace FilterPlugin {

const char* const kJobSourceApplication = "ImageEditorHost";
const char* const kJobFileName = "Data.lif";

namespace {

const char* const kLineEnd = "\r\n";

// Only & and < are escaped, which is enough for element text. Example: "a&b" becomes "a&amp;b".
std::string escapedText(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '&') {
      out += "&amp;";
    } else if (*c == '<') {
      out += "&lt;";
    } else {
      out += *c;
    }
  }
  return out;
}

// Any kind other than the filter kind is written as EXPORT.
const char* pluginKindWord(int32_t kind) {
  return kind == kPluginKindFilter ? "FILTER" : "EXPORT";
}

}  // namespace

bool CXmlWriter::open(const std::string& path) {
  // Reopening closes any earlier file and discards text that was never flushed.
  close();
  if (path.empty() || !openPluginFile(m_file, path, true, true)) {
    m_file = -1;
    return false;
  }
  m_text = "<?xml version=\"1.0\"?>";
  m_text += kLineEnd;
  return true;
}

void CXmlWriter::openTag(const char* name, bool lineEnd) {
  pluginCheck(name != nullptr);
  m_text += '<';
  m_text += name;
  m_text += '>';
  if (lineEnd) {
    m_text += kLineEnd;
  }
}

void CXmlWriter::closeTag(const char* name) {
  pluginCheck(name != nullptr);
  m_text += "</";
  m_text += name;
  m_text += '>';
  m_text += kLineEnd;
}

void CXmlWriter::writeElement(const char* name, const char* text) {
  pluginCheck(name != nullptr && text != nullptr);
  openTag(name, false);
  m_text += escapedText(text);
  closeTag(name);
}

void CXmlWriter::writeElement(const char* name, int number) {
  // Twelve bytes hold "-2147483648" plus the ending zero.
  char text[12] = {};
  std::snprintf(text, sizeof text, "%d", number);
  writeElement(name, text);
}

bool CXmlWriter::flush() {
  if (m_file == -1) {
    return false;
  }
  // Once a file is open, empty text counts as written.
  return m_text.empty() || writePluginFile(m_file, m_text.data(), m_text.size());
}

bool CXmlWriter::close() {
  // The text is cleared even when the close fails.
  const bool closed = closePluginFile(m_file);
  m_text.clear();
  return closed;
}

void writeJobDocument(CXmlWriter& writer, const std::string& folder, const std::string& imageName,
                      const std::string& processedName) {
  const SFilterGlobals* g = currentGlobals();
  // The trailing separator is stripped, and the same folder is written as both import and export
  // path.
  const std::string exchangeFolder = withoutTrailingSeparator(folder);
  writer.openTag("General", true);
  writer.writeElement("SourceApplication", kJobSourceApplication);
  writer.writeElement("PluginType", pluginKindWord(g != nullptr ? g->pluginKind : kPluginKindFilter));
  writer.writeElement("ImageCount", 1);
  writer.writeElement("ImportPath", exchangeFolder.c_str());
  writer.writeElement("SourcePath", "NA");
  writer.openTag("ImageList", true);
  writer.writeElement("Image0000", imageName.c_str());
  writer.closeTag("ImageList");
  writer.writeElement("ExportPath", exchangeFolder.c_str());
  writer.writeElement("ExportImage", processedName.c_str());
  writer.closeTag("General");
}

// A job path that does not fit the record is refused before anything is written.
HostResult writeJobFile() {
  SFilterGlobals* g = currentGlobals();
  pluginCheck(g != nullptr);
  std::string folder;
  std::string imageName;
  std::string processedName;
  if (!preparePluginTempFolder(kFilterFolderWord, folder, false) || !makeExportFileName(imageName) ||
      !makeProcessedFileName(processedName)) {
    return kErrParam;
  }
  const std::string jobPath = joinPluginPath(folder, kJobFileName);
  CXmlWriter writer;
  if (jobPath.size() >= kPluginPathChars || !writer.open(jobPath)) {
    return kErrParam;
  }
  // Stored in the record so onStart can pass it to launchAndWait.
  copyPluginPath(g->jobPath, kPluginPathChars, jobPath);
  writeJobDocument(writer, folder, imageName, processedName);
  const bool written = writer.flush();
  // close runs even after a failed flush, so the handle is always released; both must succeed.
  const bool closed = writer.close();
  return written && closed ? kErrNone : kErrWrite;
}

}  // namespace FilterPlugin
