// What a message from outside (program arguments, a second start, a drop)
// asks for: a project, a job file, one image or several images of one file
// type. At most one load per message.
#pragma once

#include <QString>
#include <QStringList>

enum class EMessageKind { Nothing, Project, JobFile, OneImage, Images };

struct SMessagePlan
{
    EMessageKind kind = EMessageKind::Nothing;
    bool rawDevelopment = false;  // the message carried "-rawdevelopment "
    QStringList paths;            // "\" turned into "/"
    bool fromPlugin = false;      // a ".ppm"/".pfm" exchange image
};

// An ending counts only where it ends a path (before a blank or at the end).
SMessagePlan planMessage(const QString& message);
// A path that names a project file (current or legacy ending).
bool isProjectPath(const QString& path);
