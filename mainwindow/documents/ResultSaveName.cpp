#include "ResultSaveName.h"

#include "LastSaveSettings.h"
#include "ResultImageFormats.h"

namespace {

// The kinds of file a user tells by their ending; the types of one kind
// differ in depth only.
enum class EKind { None, Tiff, Jpeg, Png, Ppm, Jpeg2000 };

EKind kindOfCode(int code)
{
    switch (code) {
    case 0:
    case 2: return EKind::Tiff;
    case 1: return EKind::Jpeg;
    case 7: return EKind::Png;
    case 8: return EKind::Jpeg2000;
    case 9: return EKind::Ppm;
    default: return EKind::None;  // the float formats are each their own
    }
}

// The code of the name's ending; ".jpeg" is a JPEG's as ".jpg" is.
int codeOfEnding(const QString& name)
{
    if (name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive)) {
        return 1;
    }
    return savedFormatCode(name);
}

const SResultFormat* formatOfCode(int code)
{
    return resultFormatFor(savedFormatEnding(unsigned(code)));
}

SResultSaveTarget target(const QString& path, int code, bool added)
{
    return {path, formatOfCode(code), code, added};
}

}  // namespace

SResultSaveTarget resultSaveTarget(const QString& name, const QString& filter)
{
    if (name.isEmpty()) {
        return {};
    }
    int type = savedFormatCodeOfFilter(filter);
    const int ending = codeOfEnding(name);
    if (type >= 0 && kindOfCode(type) != EKind::None && kindOfCode(type) == kindOfCode(ending)) {
        return target(name, type, false);
    }
    if (ending >= 0) {
        return target(name, ending, false);
    }
    if (const SResultFormat* own = resultFormatFor(name)) {
        return {name, own, -1, false};
    }
    if (type < 0) {
        type = 1;
    }
    return target(name + savedFormatEnding(unsigned(type)), type, true);
}

SResultSaveTarget resultPathTarget(const QString& path)
{
    return {path, resultFormatFor(path), savedFormatCode(path), false};
}
