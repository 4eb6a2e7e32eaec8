// The correction units in a project file: written in slot order and read
// back exactly; reading replaces the table; entries that cannot be read are
// left out and values out of range are brought into it. "Stencil an/aus"
// is kept with them and reaches the engine and the listener when read.
#include "views/tools/StencilProject.h"
#include "views/tools/StencilTable.h"

#include "engine/MP_State.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The table's host for units that are only stored and read.
class CStoredUnitsHost : public IStencilTableHost
{
public:
    SStencilData newStencilData() const override { return SStencilData(); }
    const uint16_t* sourceImage() const override { return nullptr; }
    int imageWidth() const override { return 0; }
    int imageHeight() const override { return 0; }
    QPointF toView(const QPointF& position) const override { return position; }
    double sizeToPixels(float size) const override { return size; }
    void stencilsChanged() override {}
};

class StencilProjectTest : public ::testing::Test
{
protected:
    QString file() const { return m_Folder.filePath("p.mirevalProject"); }
    void save()
    {
        QSettings settings(file(), QSettings::IniFormat);
        QString unwritten;
        EXPECT_TRUE(m_Project.Save(&settings, m_Folder.path(), &unwritten));
    }
    void load()
    {
        QSettings settings(file(), QSettings::IniFormat);
        m_Project.Load(&settings, m_Folder.path());
    }
    void write(const QString& key, const QVariant& value)
    {
        QSettings(file(), QSettings::IniFormat).setValue(key, value);
    }
    QTemporaryDir m_Folder;
    CStoredUnitsHost m_Host;
    CStencilTable m_Table{&m_Host};
    CStencilProject m_Project{m_Table};
};

TEST_F(StencilProjectTest, UnitsComeBackExactlyInSlotOrder)
{
    const SStencilData units[3] = {{1, 0.05f, 0.1234567890123, 0.2, 0.7, 0.8},
                                   {0, 0.031f, 1.0 / 3.0, 0.9, 0.25, 0.125},  // hand-placed source
                                   {1, 0.009f, 0.5, 0.5, 0.05, 0.95}};
    for (int i = 0; i < 3; ++i)
        m_Table.setStencilData(i, units[i]);
    save();
    m_Table.resetStencils();
    m_Table.setStencilData(0, SStencilData());
    load();
    ASSERT_EQ(m_Table.activeCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_Table.stencilData(i), units[i]);

    // Fewer units written over the same file: the older ones stay out.
    m_Table.resetStencils();
    m_Table.setStencilData(0, units[2]);
    save();
    load();
    ASSERT_EQ(m_Table.activeCount(), 1);
    EXPECT_EQ(m_Table.stencilData(0), units[2]);
}

TEST_F(StencilProjectTest, AProjectWithoutUnitsEmptiesTheTable)
{
    write("Version", 1);
    m_Table.setStencilData(0, SStencilData());
    load();
    EXPECT_EQ(m_Table.activeCount(), 0);
}

TEST_F(StencilProjectTest, UnreadableEntriesAreLeftOutAndValuesKeptInRange)
{
    write("StencilPainter/Count", 5000);
    write("StencilPainter/Unit0", "1 0.02 0.3 0.3 0.6");       // five numbers
    write("StencilPainter/Unit1", "1 0.5 -2 0.4 7 0.6");        // out of range
    write("StencilPainter/Unit2", "0 0.02 nan 0.4 0.5 0.6");    // not finite
    write("StencilPainter/Unit3", "x 0.02 0.3 0.4 0.5 0.6");    // not a number
    write("StencilPainter/Unit4", "0 0.02 0.3 0.4 0.5 0.6");
    load();
    ASSERT_EQ(m_Table.activeCount(), 2);
    EXPECT_EQ(m_Table.stencilData(0), (SStencilData{1, kStencilMaxSize, 0.0, 0.4, 1.0, 0.6}));
    EXPECT_EQ(m_Table.stencilData(1), (SStencilData{0, 0.02f, 0.3, 0.4, 0.5, 0.6}));
}

TEST_F(StencilProjectTest, TheSwitchComesBackWithTheUnitsAndIsOnWhenNotStored)
{
    std::vector<bool> told;
    m_Project.setSwitchListener([&](bool on) { told.push_back(on); });
    struct Case {
        const char* what;
        int stored;  // -1: no key, as in files of older builds
        bool on;
    };
    const Case cases[] = {{"off", 0, false}, {"on", 1, true}, {"not stored", -1, true}};
    for (const Case& c : cases) {
        QFile::remove(file());
        if (c.stored >= 0) {
            MP_SetStencilActive(c.stored);
            save();
        } else {
            write("StencilPainter/Count", 0);
        }
        MP_SetStencilActive(c.on ? 0 : 1);
        told.clear();
        load();
        EXPECT_EQ(MP_GetStencilActive(), c.on ? 1 : 0) << c.what;
        EXPECT_EQ(told, std::vector<bool>{c.on}) << c.what;
    }
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).contains("StencilPainter/Active"), false);
    MP_SetStencilActive(0);
    save();
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("StencilPainter/Active").toBool(), false);
    MP_SetStencilActive(1);
}

}  // namespace
