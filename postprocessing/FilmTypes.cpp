#include "FilmTypes.h"
#include "XmlFile.h"

#include <QDir>
#include <QDomDocument>

#include <cstdio>

namespace {

const char* const kFieldNames[25] = {
    "gradation", "brightness", "contrast", "denoisesharp", "saturation", "temperature",
    "grainstrength", "grainsize", "pal_red", "pal_ora", "pal_yel", "pal_grn", "pal_cya",
    "pal_blu", "pal_pur", "pal_mag", "infrared", "colorize_i", "colorize_r", "colorize_g",
    "colorize_b", "aura", "vignette", "blackpoint", "whitepoint"};

void readFields(const QDomElement& element, SFilmType* filmType)
{
    float* fields = reinterpret_cast<float*>(filmType);
    for (int i = 0; i < 25; ++i)
        fields[i] = element.attribute(QLatin1String(kFieldNames[i])).toFloat();
}

}  // namespace

QString CFilmTypeTable::definitionFilePath()
{
    return QDir::currentPath() + QStringLiteral("/settings/") +
           QStringLiteral("/filmtypes_mireval.xml");
}

void CFilmTypeTable::read(const QString& path)
{
    QDomDocument document;
    if (readXmlFile(path, QStringLiteral("filmtypes.xml"), &document) != EXmlRead::Parsed)
        return;
    std::printf("filmtypes: ");
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        const QString name = element.attribute(QStringLiteral("name"));
        if (element.attribute(QStringLiteral("visible")) != QLatin1String("1") ||
            element.attribute(QStringLiteral("version")).toInt() > 200 ||
            m_iCount >= kMaxFilmTypes)
            continue;
        SFilmTypeEntry entry{name, name.contains(QLatin1String("Separator")), 0};
        if (!entry.separator) {
            entry.id = m_iCount++;
            readFields(element, &m_table[entry.id]);
        }
        m_entries.append(entry);
        std::printf("%s, ", qPrintable(name));
    }
    std::printf("\n");
    std::fflush(stdout);
    resetToFirstEntry();
    m_fGraining = 0.2f;
}

void CFilmTypeTable::resetToFirstEntry()
{
    m_iCurrent = m_entries.isEmpty() || m_entries.first().separator ? 0 : m_entries.first().id;
    if (m_iCount > 0)
        m_fGraining = m_table[m_iCurrent].grainstrength;
}
