// A project with a real exposure series: side files come back bit-exact.
#include "FakeDocumentHost.h"

#include "model/ModelTestSupport.h"

#include "mainwindow/documents/CDocuments.h"

#include "engine/MP_State.h"
#include "model/CExposureSeries.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>

// The global side-file compression setting is remembered here so the last statement can put it
// back for later tests; the test itself runs with it set to 1.
TEST(ProjectSeries, SideFilesComeBackBitExact)
{
    ModelTest::FakeHost model;
    model.saveMode = kProjectSaveMode;  // what the main window forwards from the documents module
    const int compression = MP_GetSideFileCompression();
    MP_SetSideFileCompression(1);
    QTemporaryDir dir;
    DocTest::FakeDocumentHost host;
    CDocuments docs(&host);
    docs.setProjectPath(dir.filePath("kaffee.mirevalProject"));

    std::vector<uint16_t> image, corrections;
    {
        CExposureSeries saved;
        FIBITMAP* photo = FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0);
        ASSERT_NE(photo, nullptr);
        saved.AddExposure(SExp{"/fotos/kaffee.png", photo, -1.0f});
        saved.UpdateMaster();
        ASSERT_EQ(saved.m_Exposures.size(), 1u);
        const CExposure* e = saved.m_Exposures[0];
        // Every 97th pixel gets a signed correction between -15000 and 14999, e.g. p = 97 gives 97
        // - 15000 = -14903, so the map holds non-zero negative and positive values that a lossy or
        // truncating round trip would change.
        for (int p = 0; p < e->m_iWidth * e->m_iHeight; p += 97) {
            e->m_pCorrectionMap[p] = int16_t(p % 30000 - 15000);
        }
        // The copies are taken inside the block, while the series still owns the buffers: three
        // 16-bit samples per pixel for the image, one per pixel for the corrections.
        image.assign(e->m_pImage, e->m_pImage + size_t(e->m_iWidth) * e->m_iHeight * 3);
        corrections.assign(e->m_pCorrectionMap, e->m_pCorrectionMap + size_t(e->m_iWidth) * e->m_iHeight);
        ASSERT_TRUE(docs.writeProjectFile());
    }
    // The project file is read as an INI file, so the stored SaveMode key is checked independently
    // of CDocuments.
    EXPECT_EQ(QSettings(docs.projectPath(), QSettings::IniFormat).value("SaveMode").toInt(), 1);

    CExposureSeries loaded;
    CDocuments reader(&host);
    reader.setProjectPath(docs.projectPath());
    ASSERT_TRUE(reader.readProjectFile());
    EXPECT_EQ(reader.saveModeFlags(), 1);
    ASSERT_EQ(loaded.m_Exposures.size(), 1u);
    const CExposure* e = loaded.m_Exposures[0];
    // memcmp counts bytes, so each count of 16-bit samples is doubled.
    EXPECT_EQ(std::memcmp(e->m_pImage, image.data(), image.size() * 2), 0);
    EXPECT_EQ(std::memcmp(e->m_pCorrectionMap, corrections.data(), corrections.size() * 2), 0);
    MP_SetSideFileCompression(compression);
}
