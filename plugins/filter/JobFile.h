#pragma once
// The job file "Data.lif" that tells the program which exchange image to open
// and where to write the processed image: 13 XML lines ended by CR LF.

#include <string>

namespace FilterPlugin {

// Collects the whole document in memory and writes it in one piece.
class CXmlWriter {
public:
  ~CXmlWriter() { close(); }
  bool open(const std::string& path);
  void openTag(const char* name, bool lineEnd);
  void closeTag(const char* name);
  void writeElement(const char* name, const char* text);
  void writeElement(const char* name, int number);
  // True when the whole text reached the file.
  bool flush();
  bool close();
  const std::string& text() const { return m_text; }

private:
  int m_file = -1;
  std::string m_text;
};

// Value of "SourceApplication": the kind of host that wrote the job.
extern const char* const kJobSourceApplication;
extern const char* const kJobFileName;

// Writes the lines after the declaration for one exchange image.
void writeJobDocument(CXmlWriter& writer, const std::string& folder, const std::string& imageName,
                      const std::string& processedName);

}  // namespace FilterPlugin
