/*
 * Checks that SCropData::Reset returns changed fields to their defaults and that its frame keeps
 * its corners within 0..1. It also checks the starting values of SCropResult and of two view
 * globals, and that the tool icons resolve from the bundled silk theme.
 */
#include "views/ViewTypes.h"

#include <gtest/gtest.h>

TEST(ViewTypes, CropDataDefaultsAndReset)
{
    SCropData d;
    d.bCropUsed = true;
    d.iHelperMode = 2;
    d.strText = "x";
    d.rFrame.setValues(0.2f, 0.3f, 0.4f, 0.5f);
    d.Reset();
    EXPECT_FALSE(d.bCropUsed);
    EXPECT_TRUE(d.bTextBottom);
    EXPECT_TRUE(d.bSpiralDivisions);
    EXPECT_EQ(d.fAspectRatio, -1.0f);
    EXPECT_EQ(d.fHelperFraction, -1.0f);
    EXPECT_EQ(d.iHelperMode, 0);
    EXPECT_EQ(d.iTextSize, 1);
    EXPECT_TRUE(d.strText.isEmpty());
    EXPECT_EQ(d.strFont, QString("Arial"));
    EXPECT_EQ(d.rFrame.p1.x.value, 0.0f);
    EXPECT_EQ(d.rFrame.p2.y.value, 1.0f);
    d.rFrame.setValues(-1.0f, 0.5f, 2.0f, 0.5f);  // the frame stays within 0..1
    EXPECT_EQ(d.rFrame.p1.x.value, 0.0f);
    EXPECT_EQ(d.rFrame.p2.x.value, 1.0f);

    const SCropResult r;
    EXPECT_EQ(r.iResult, 1);
    EXPECT_EQ(g_iPickMode, -1);
    EXPECT_EQ(g_pPreviewLabel, nullptr);
}

#include "views/ViewsResources.h"

#include <QIcon>

TEST(ViewTypes, ToolIconsAreInTheTheme)
{
    // Registers the views' resources so that :/icons exists. The theme search paths and theme name
    // are saved first and restored afterwards, so later tests see the earlier theme.
    initViewsResources();
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({":/icons"});
    const QString theme = QIcon::themeName();
    QIcon::setThemeName("silk");
    for (const char* name : {"Pipette", "Spline_save", "CropHelplines_GoldenSpiral",
                             "GeometryAddPositive", "GeometrySelectPrevious", "CropTextTop"})
        EXPECT_FALSE(QIcon::fromTheme(name).isNull()) << name;
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}
