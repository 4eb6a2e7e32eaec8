// Fuzz target: the shortcut file (settings/shortcuts.ini). Runs on Qt's
// offscreen platform.
#include "FuzzFiles.h"
#include "GUI/ShortcutSettings.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_shortcuts";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);  // key sequences need the platform
    // The path is made once per process, and WriteScratch rewrites that same file for each input,
    // so each run reads only the current input's bytes.
    const std::string& path = fuzz_files::ScratchPath(".ini");
    fuzz_files::WriteScratch(path, data, size);
    CShortcutSettings settings(QString::fromStdString(path));
    for (const char* group : {"Menu", "GeometryPainter", "General"}) {
        settings.setGroup(QString::fromLatin1(group));
        settings.keySequence(QStringLiteral("openProjectAct"), 0);
        settings.keySequence(QStringLiteral("saveAct"), 0x02000000);
        const int n =
            settings.sequenceCount(QString::fromLatin1(group), QStringLiteral("openProjectAct"));
        // This runs from -1 up to n, so the counted indices and the indices one step outside each
        // end are all asked for.
        for (int i = -1; i <= n; ++i)
            settings.sequenceAt(QString::fromLatin1(group), QStringLiteral("openProjectAct"), i);
    }
    return 0;
}
