/*
 * Finds the program's executable as the folder from the settings plus kProgramFileName, then
 * starts it with one path argument. It starts it either detached or as a child whose process id is
 * returned. Both starts share the same lookup and refuse an empty argument.
 */
#include "common/ProgramLaunch.h"

#include "common/IniFile.h"
#include "common/PluginPaths.h"
#include "platform/PlatformProcess.h"

const char* const kProgramFileName = "mireval";

bool findMainProgram(CIniFile& reader, std::string& program) {
  program.clear();
  std::string folder;
  if (!readApplicationPath(reader, folder)) {
    return false;
  }
  const std::string path = joinPluginPath(folder, kProgramFileName);
  // The folder already ends with '/', so the path is folder plus "mireval", and it must fit a
  // 260-byte field.
  if (path.size() >= kPluginPathChars) {
    return false;
  }
  program = path;
  return true;
}

HostResult launchMainProgram(CIniFile& reader, const std::string& argumentPath) {
  std::string program;
  if (argumentPath.empty() || !findMainProgram(reader, program)) {
    return kErrCannotLaunch;
  }
  return platformStartDetached(program, {argumentPath}) ? kErrNone : kErrCannotLaunch;
}

HostResult startMainProgram(CIniFile& reader, const std::string& argumentPath, int& processId) {
  processId = -1;
  std::string program;
  if (argumentPath.empty() || !findMainProgram(reader, program)) {
    return kErrCannotLaunch;
  }
  return platformStartProcess(program, {argumentPath}, processId) ? kErrNone : kErrCannotLaunch;
}
