// The film type table: the film types of "settings/filmtypes_mireval.xml"
// below the working directory, with the separators between them, and the
// state every chain run copies (id, intensity, graining).
#pragma once

#include <QString>
#include <QVector>

struct SFilmType {
    float gradation, brightness, contrast, denoisesharp, saturation, temperature, grainstrength,
        grainsize, pal_red, pal_ora, pal_yel, pal_grn, pal_cya, pal_blu, pal_pur, pal_mag,
        infrared, colorize_i, colorize_r, colorize_g, colorize_b, aura, vignette, blackpoint,
        whitepoint;
};
static_assert(sizeof(SFilmType) == 25 * sizeof(float));

struct SFilmTypeEntry {
    QString name;
    bool separator = false;
    int id = 0;  // index into the table; 0 for a separator
};

class CFilmTypeTable {
public:
    static constexpr int kMaxFilmTypes = 512;

    // Reads the file; a missing file gives an empty table silently, a file
    // that does not parse an empty table and one error line on stdout.
    void read(const QString& path);
    // The working directory + "/settings/" + "/filmtypes_mireval.xml".
    static QString definitionFilePath();

    const QVector<SFilmTypeEntry>& entries() const { return m_entries; }
    int filmTypeCount() const { return m_iCount; }
    const SFilmType& filmType(int id) const { return m_table[id]; }

    // The state copied by every chain run.
    int currentFilmType() const { return m_iCurrent; }
    // A film type chosen in the variant browser.
    void setCurrentFilmType(int id) { m_iCurrent = id; }
    float intensity() const { return m_fIntensity; }
    float graining() const { return m_fGraining; }
    // A project load: the list's first entry, the graining its grain strength.
    void resetToFirstEntry();

private:
    SFilmType m_table[kMaxFilmTypes] = {};
    QVector<SFilmTypeEntry> m_entries;
    int m_iCount = 0;
    int m_iCurrent = 0;
    float m_fIntensity = 1.0f;
    float m_fGraining = 0.2f;
};
