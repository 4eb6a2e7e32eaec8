#include "Resources.h"

#include <QFile>

// The resource initialiser lives in the static library and is referenced only
// from here, so the linker keeps it.
void initGuiResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(mpgui);
        return true;
    }();
    (void)done;
}

QString readTextResource(const QString& path)
{
    initGuiResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
