/*
 * Loads the film type table from an XML file. Each visible operator element of version 200 or less
 * becomes an entry in file order. A name containing "Separator" makes a separator entry; any other
 * name makes a film type whose 25 float attributes are read, through a member-pointer table, into
 * the next free slot. The accepted names are printed to stdout. The current film type is then set
 * from the first entry and the graining forced to 0.2.
 */
#include "FilmTypes.h"
#include "XmlFile.h"

#include <QDir>
#include <QDomDocument>

#include <cstdio>

namespace {

// The 25 values in file attribute order.
struct SFilmField {
    const char* name;
    float SFilmType::*field;
};
const SFilmField kFields[25] = {
    {"gradation", &SFilmType::gradation},     {"brightness", &SFilmType::brightness},
    {"contrast", &SFilmType::contrast},       {"denoisesharp", &SFilmType::denoisesharp},
    {"saturation", &SFilmType::saturation},   {"temperature", &SFilmType::temperature},
    {"grainstrength", &SFilmType::grainstrength}, {"grainsize", &SFilmType::grainsize},
    {"pal_red", &SFilmType::pal_red},         {"pal_ora", &SFilmType::pal_ora},
    {"pal_yel", &SFilmType::pal_yel},         {"pal_grn", &SFilmType::pal_grn},
    {"pal_cya", &SFilmType::pal_cya},         {"pal_blu", &SFilmType::pal_blu},
    {"pal_pur", &SFilmType::pal_pur},         {"pal_mag", &SFilmType::pal_mag},
    {"infrared", &SFilmType::infrared},       {"colorize_i", &SFilmType::colorize_i},
    {"colorize_r", &SFilmType::colorize_r},   {"colorize_g", &SFilmType::colorize_g},
    {"colorize_b", &SFilmType::colorize_b},   {"aura", &SFilmType::aura},
    {"vignette", &SFilmType::vignette},       {"blackpoint", &SFilmType::blackpoint},
    {"whitepoint", &SFilmType::whitepoint}};

void readFields(const QDomElement& element, SFilmType* filmType)
{
    for (const SFilmField& f : kFields)
        filmType->*f.field = element.attribute(QLatin1String(f.name)).toFloat();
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
    // Any result other than Parsed returns early, so entries, count, current film type and
    // graining keep their earlier values.
    if (readXmlFile(path, QStringLiteral("filmtypes.xml"), &document) != EXmlRead::Parsed)
        return;
    std::printf("filmtypes: ");
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("operator"));
    // Nothing is cleared first, so a second read appends its entries and film types after the
    // earlier ones.
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        const QString name = element.attribute(QStringLiteral("name"));
        // Once kMaxFilmTypes film types are stored, every later element is skipped, separators
        // included.
        if (element.attribute(QStringLiteral("visible")) != QLatin1String("1") ||
            element.attribute(QStringLiteral("version")).toInt() > 200 ||
            m_iCount >= kMaxFilmTypes)
            continue;
        // A separator takes no table slot and keeps id 0, so ids count film types only. For
        // example, entries A, Separator, B get ids 0, 0, 1.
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
    // This overrides the grain strength that resetToFirstEntry just set, so every successful read
    // leaves graining at 0.2.
    m_fGraining = 0.2f;
}

void CFilmTypeTable::resetToFirstEntry()
{
    // An empty list or a separator as the first entry selects slot 0. The graining follows the
    // chosen film type only when at least one film type exists; otherwise it keeps its value.
    m_iCurrent = m_entries.isEmpty() || m_entries.first().separator ? 0 : m_entries.first().id;
    if (m_iCount > 0)
        m_fGraining = m_table[m_iCurrent].grainstrength;
}
