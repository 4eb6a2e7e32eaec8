// The correction units in a project file: written in slot order and read
// back exactly; reading replaces the table; entries that cannot be read are
// left out and values out of range are brought into it.
#include "views/tools/StencilProject.h"
#include "views/tools/StencilTable.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

}  // namespace
