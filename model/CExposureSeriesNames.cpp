// Texts derived from the series: the master's camera and the proposed base
// name of result files.
#include "CExposureSeries.h"

#include "ExposureHelpers.h"
#include "ModelHost.h"

#include <QStringList>

#include <algorithm>

namespace {

// Each spelling is used three times in cameraText: to normalise the maker, to drop a maker already
// named in the model, and to restore the case of all-capitals text.
const char* const kMakers[] = {"Canon",  "Fujifilm",        "Leica", "Nikon", "Olympus",  "Panasonic",
                               "Pentax", "Ricoh",           "Samsung", "Sigma", "Sony",   "Apple",
                               "Asus",   "BenQ",            "Casio", "Epson", "Hewlett Packard", "HTC",
                               "JVC",    "Kodak",           "Konica", "Kyocera", "LG Electronics", "Maxell",
                               "Medion", "Minolta",         "Motorola", "Sanyo", "Sony Ericsson", "Toshiba"};

// Characters kept when CameraIsoText sanitises; every other character becomes '_'.
const QString kAllowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ");

QString cameraText(const CExposure& e)
{
    const QString makerText = e.m_sCameraMaker.trimmed();
    QString maker = makerText;
    QString model = e.m_sCameraModel.trimmed();
    // The last list entry contained in the maker text wins; a maker text containing "Sony
    // Ericsson" also contains "Sony", so it ends as the later "Sony Ericsson".
    for (const char* k : kMakers)
        if (makerText.contains(QLatin1String(k), Qt::CaseInsensitive))
            maker = QLatin1String(k);
    // When the model string already names any listed maker, the maker is dropped, so the name
    // isn't printed twice.
    for (const char* k : kMakers)
        if (model.contains(QLatin1String(k), Qt::CaseInsensitive))
            maker.clear();
    model.truncate(25);
    maker.truncate(20);
    QString text;
    // Strings of one character or less are left out. The ISO is appended only after a model, and
    // only when it is positive.
    if (maker.length() > 1)
        text += maker + QLatin1Char(' ');
    if (model.length() > 1) {
        text += model;
        if (e.m_iISO > 0)
            text += QStringLiteral(" - ISO ") + QString::asprintf("%d", e.m_iISO);
    }
    // The replacement is case-sensitive, so only all-capitals occurrences are rewritten to the
    // list's spelling.
    for (const char* k : kMakers)
        text.replace(QString::fromLatin1(k).toUpper(), QLatin1String(k), Qt::CaseSensitive);
    return text;
}

QString withoutExtension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

int commonPrefixLength(const QStringList& names)
{
    // Requires a non-empty list, since first() is read unguarded.
    int shortest = names.first().length();
    for (const QString& n : names)
        shortest = std::min(shortest, int(n.length()));
    int prefix = 0;
    // Every length up to the shortest name is tested, so prefix ends as the longest shared start;
    // "IMG_0101" and "IMG_0105" give 7.
    for (int i = 1; i <= shortest; ++i) {
        const QString start = names.first().left(i);
        if (std::all_of(names.begin(), names.end(), [&](const QString& n) { return n.startsWith(start); }))
            prefix = i;
    }
    return prefix;
}

}  // namespace

QString CExposureSeries::CameraIsoText(bool sanitise) const
{
    QString text;
    // Appends the text of every member flagged Master; with none the result is "Unknown".
    for (const CExposure* e : m_Exposures)
        if (e->Master)
            text += cameraText(*e);
    if (text.isEmpty())
        return QStringLiteral("Unknown");
    if (sanitise) {
        for (QChar& c : text)
            if (!kAllowed.contains(c))
                c = QLatin1Char('_');
        // Spaces are allowed characters, so they survive sanitising; trimming removes the leading
        // and trailing ones.
        text = text.trimmed();
    }
    return text;
}

QString CExposureSeries::ProposeResultFileName(int maximumLength) const
{
    QStringList names;
    for (const CExposure* e : m_Exposures)
        if (!e->Synthetic)
            names << withoutExtension(e->FileName());
    if (names.isEmpty())
        return QString();
    std::sort(names.begin(), names.end(), lessCaseInsensitive);
    // When the host reports that import application, the order is reversed, so the last name after
    // sorting leads.
    if (modelHost().importApplication() == QLatin1String("Lightroom"))
        std::reverse(names.begin(), names.end());
    const int prefix = commonPrefixLength(names);
    // "IMG_0101", "IMG_0102" and "IMG_0103" share the prefix "IMG_010" and give "IMG_0101_2_3".
    QString result = names.first();
    for (int i = 1; i < names.size(); ++i)
        result += QLatin1Char('_') + names[i].mid(prefix);
    // The shorter form keeps the first, second and last names ("IMG_0101_2___9"). It can still be
    // longer than maximumLength.
    if (result.length() > maximumLength) {
        result = names.first();
        if (names.size() >= 2)
            result += QLatin1Char('_') + names[1].mid(prefix);
        if (names.size() >= 3)
            result += QStringLiteral("___") + names.last().mid(prefix);
    }
    return result;
}
