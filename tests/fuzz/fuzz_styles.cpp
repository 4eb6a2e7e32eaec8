// Fuzz target: the style files (style code and colour read from a style
// sheet file) and the expansion of a style sheet's text.
#include "FuzzFiles.h"
#include "GUI/StyleSheet.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_styles";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const std::string& path = fuzz_files::ScratchPath(".qss");
    fuzz_files::WriteScratch(path, data, size);
    const QString file = QString::fromStdString(path);
    styleCodeFromFile(file);
    styleColorFromFile(file);
    styleBorderFromFile(file);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    expandStyleSheet(text);
    replaceStyleColors(text, data && size ? data[0] : 0, 128, 200, size % 2 == 0);
    return 0;
}
