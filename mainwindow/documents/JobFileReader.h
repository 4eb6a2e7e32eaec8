// Reading the job files ("*.lif") that the host plug-ins write: which
// images to open, where the result goes and which host sent them. A job is
// accepted only when its folders are the job file's own private folder and
// its file names are bare names.
#pragma once

#include <QString>
#include <QStringList>

struct SJobFile
{
    QString sourceApplication;
    QString pluginType;
    int imageCount = 3;
    QString importPath;
    QStringList images;  // import folder + "/" + name, in document order
    QString exportPath;
    QString exportImage;
    QString sourcePath;  // "" for "NA", else the value with "/" appended
};

// The neutral host name our filter plug-in writes counts as "Photoshop".
QString hostApplicationName(const QString& sourceApplication);
// False with a message for the user when the job is unreadable or unsafe;
// nothing of it is to be loaded then.
bool readJobFile(const QString& path, SJobFile* job, QString* error);
