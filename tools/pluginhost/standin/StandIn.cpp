// Stands in for the program when the plug-ins are tested: records its command
// line and, given a job file, answers it as MIREVAL_STANDIN_MODE says:
//   invert     write the processed image with every sample inverted (default)
//   copy       write the exchange image unchanged as the processed image
//   none       write nothing
//   badheader  write a processed image whose header names one column more
//   crlf       write the header tokens ended by CR LF
//   short      write the processed image without its last row
//   slow       wait 250 ms, then invert
//   crash      invert, then end by a signal

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::strlen(entity), plain);
    }
  }
  return text;
}

std::string element(const std::string& job, const std::string& name) {
  const std::string open = "<" + name + ">";
  const size_t start = job.find(open);
  const size_t end = job.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos || end < start) {
    return {};
  }
  return unescaped(job.substr(start + open.size(), end - start - open.size()));
}

// Splits the four header tokens (each ended by LF or a blank) from the raster.
bool splitImage(const std::string& image, std::vector<std::string>& tokens, std::string& raster) {
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = image.find_first_of("\n ", at);
    if (end == std::string::npos) {
      return false;
    }
    tokens.push_back(image.substr(at, end - at));
    at = end + 1;
  }
  raster = image.substr(at);
  return true;
}

void invertRaster(const std::string& magic, std::string& raster) {
  if (magic == "P6") {
    for (size_t i = 0; i + 1 < raster.size(); i += 2) {
      raster[i] = static_cast<char>(~raster[i]);
      raster[i + 1] = static_cast<char>(~raster[i + 1]);
    }
    return;
  }
  for (size_t i = 0; i + 3 < raster.size(); i += 4) {
    float value;
    std::memcpy(&value, raster.data() + i, 4);
    value = 1.0f - value;
    std::memcpy(raster.data() + i, &value, 4);
  }
}

void answerJob(const std::string& jobPath, const std::string& mode) {
  const std::string job = readText(jobPath);
  const std::string source = element(job, "ImportPath") + "/" + element(job, "Image0000");
  const std::string target = element(job, "ExportPath") + "/" + element(job, "ExportImage");
  if (mode == "none") {
    return;
  }
  const std::string image = readText(source);
  std::vector<std::string> tokens;
  std::string raster;
  if (!splitImage(image, tokens, raster)) {
    return;
  }
  if (mode == "slow") {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  if (mode != "copy") {
    invertRaster(tokens[0], raster);
  }
  if (mode == "short") {
    const size_t rows = static_cast<size_t>(std::atoi(tokens[2].c_str()));
    raster.resize(rows > 0 ? raster.size() - raster.size() / rows : 0);
  }
  if (mode == "badheader") {
    tokens[1] = std::to_string(std::atoi(tokens[1].c_str()) + 1);
  }
  const std::string separator = mode == "crlf" ? "\r\n" : "\n";
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  for (const std::string& token : tokens) {
    out << token << separator;
  }
  out << raster;
  out.close();
  if (mode == "crash") {
    std::raise(SIGKILL);
  }
}

void recordArguments(int argc, char** argv) {
  const char* log = std::getenv("MIREVAL_STANDIN_LOG");
  if (log == nullptr) {
    return;
  }
  const std::string partial = std::string(log) + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i) {
      out << argv[i] << '\n';
    }
  }
  std::rename(partial.c_str(), log);
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = std::getenv("MIREVAL_STANDIN_MODE");
  if (argc == 2 && endsWith(argv[1], ".lif")) {
    answerJob(argv[1], mode != nullptr ? mode : "invert");
  }
  recordArguments(argc, argv);
  return 0;
}
