/*
 * Tests saving and loading a series as a project: an INI file written through QSettings plus side
 * files in a data folder. Each slot's image goes to CMap####.dat, except for synthetic members,
 * and each slot's correction map goes to MWMap####.dat. The fixture gives every test a temporary
 * folder, a created data folder and a default save mode, and fill builds series from the 600 x 400
 * coffee photograph. The tests cover a bit-identical round trip, removal of stale slot files,
 * defaults for missing keys, and damaged or crafted input leaving an empty series. They also cover
 * failed writes and work buffers refused by CFailingArrayAllocation, where the earlier files and
 * the in-memory image must stay unchanged.
 */
#include "ModelTestSupport.h"
#include "FileContents.h"
#include "PictureLimitScope.h"
#include "engine/failing_allocation.h"

#include "model/AlignmentThread.h"
#include "model/CExposure.h"

#include "model/CExposureSeries.h"

#include "MP_State.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <optional>
#include <vector>

using namespace ModelTest;

namespace {

// The INI and the data folder share one temporary directory, so each test starts with no project.
struct SeriesProject : ::testing::Test
{
    FakeHost host;
    QTemporaryDir dir;
    QString folder() const { return dir.filePath("projekt.mirevaldata"); }
    QString ini() const { return dir.filePath("projekt.mirevalProject"); }

    void SetUp() override
    {
        // Save modes 3 and 8 are set by the filter tests below.
        host.saveMode = 1;  // byte planes: lossless
        QDir().mkpath(folder());
    }

    // The photograph, a synthetic member and painted corrections.
    void fill(CExposureSeries& series, int members)
    {
        // The picture's size matters: the correction loop and the byte comparisons assume 600 x
        // 400.
        Bitmap photo(FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0));
        ASSERT_TRUE(photo);
        // Adds members - 1 loaded copies; after UpdateMaster one synthetic member completes the
        // series at `members` exposures.
        for (int i = 0; i < members - 1; ++i) {
            Bitmap copy(FreeImage_Clone(photo.get()));
            series.AddExposure(SExp{QString("/fotos/kaffee%1.png").arg(i), copy.release(), -1.0f});
        }
        series.UpdateMaster();
        series.AddSyntheticExposure(nullptr, 0.7f, true, false);
        // Marks every 97th map entry with a value in -15000..14999, so a lost or shifted map byte
        // shows up in the comparison.
        for (CExposure* e : series.m_Exposures)
            for (int p = 0; p < 600 * 400; p += 97)
                e->m_pCorrectionMap[p] = int16_t(p % 30000 - 15000);
    }

    // True when every side file is in place; the first missing one in
    // *unwritten.
    bool save(CExposureSeries& series, QString* unwritten = nullptr)
    {
        // A fresh QSettings per call; its destructor writes the INI to disk before another
        // QSettings reads it.
        QSettings s(ini(), QSettings::IniFormat);
        return series.SaveProject(&s, folder(), unwritten);
    }
    void load(CExposureSeries& series)
    {
        QSettings s(ini(), QSettings::IniFormat);
        series.LoadProject(&s, folder());
    }
    bool exists(const char* name) const { return QFile::exists(folder() + "/" + name); }
};

}  // namespace

TEST_F(SeriesProject, ImagesAndMapsComeBackBitIdentical)
{
    ProgressRecorder progress;
    CExposureSeries saved;
    fill(saved, 2);
    ASSERT_EQ(saved.m_Exposures.size(), 2u);
    EXPECT_TRUE(save(saved));
    // Only the project writer knows that the whole project is in place.
    EXPECT_FALSE(progress.texts(0).contains("Projekt gespeichert"));
    // Slot 0 is the loaded image; slot 1 is synthetic, so only its map is stored.
    EXPECT_TRUE(exists("CMap0000.dat"));
    EXPECT_FALSE(exists("CMap0001.dat"));  // the synthetic member has no image file
    EXPECT_TRUE(exists("MWMap0001.dat"));

    CExposureSeries loaded;
    load(loaded);
    ASSERT_EQ(loaded.m_Exposures.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CExposure* a = saved.m_Exposures[i];
        const CExposure* b = loaded.m_Exposures[i];
        EXPECT_EQ(b->FileName(), a->FileName());
        EXPECT_EQ(b->Synthetic, a->Synthetic);
        EXPECT_EQ(b->Master, a->Master);
        EXPECT_EQ(b->ExposureValue, a->ExposureValue);
        EXPECT_EQ(b->AvgLuminance, a->AvgLuminance);
        // 6 bytes per image pixel and 2 per map entry, over all 600 x 400 pixels.
        EXPECT_EQ(std::memcmp(a->m_pImage, b->m_pImage, size_t(600) * 400 * 6), 0) << i;
        EXPECT_EQ(std::memcmp(a->m_pCorrectionMap, b->m_pCorrectionMap, size_t(600) * 400 * 2), 0) << i;
    }
    // The loaded master is slot 0 again.
    EXPECT_EQ(loaded.m_pMaster, loaded.m_Exposures[0]);
}

TEST_F(SeriesProject, FewerMembersRemoveTheirOldSlotFiles)
{
    {
        CExposureSeries three;
        fill(three, 3);
        ASSERT_EQ(three.m_Exposures.size(), 3u);
        // Treated as loaded, slot 2 gets a CMap file that the two-member save must then delete.
        three.m_Exposures[2]->Synthetic = false;  // stored as a loaded image
        save(three);
    }
    EXPECT_TRUE(exists("CMap0002.dat"));
    CExposureSeries two;
    fill(two, 2);
    save(two);
    EXPECT_FALSE(exists("CMap0002.dat"));
    EXPECT_FALSE(exists("MWMap0002.dat"));
    // Slot 1 held a loaded image in the earlier save; it is synthetic now, so its old CMap must
    // go.
    EXPECT_FALSE(exists("CMap0001.dat"));  // slot 1 is synthetic now
    QSettings s(ini(), QSettings::IniFormat);
    EXPECT_EQ(s.value("ExposureSeries/Size").toInt(), 2);
}

// Missing Dark, Flat and Active keys read as false, even though member 0 was saved as Dark; member
// 1 keeps its stored Active.
TEST_F(SeriesProject, MissingFlagKeys)
{
    CExposureSeries saved;
    fill(saved, 2);
    saved.m_Exposures[0]->Dark = true;
    save(saved);
    {
        QSettings s(ini(), QSettings::IniFormat);
        s.remove("Exposure0000/Dark");
        s.remove("Exposure0000/Flat");
        s.remove("Exposure0000/Active");
    }
    CExposureSeries loaded;
    load(loaded);
    ASSERT_EQ(loaded.m_Exposures.size(), 2u);
    EXPECT_FALSE(loaded.m_Exposures[0]->Dark);
    EXPECT_FALSE(loaded.m_Exposures[0]->Flat);
    EXPECT_FALSE(loaded.m_Exposures[0]->Active);
    EXPECT_TRUE(loaded.m_Exposures[1]->Active);
}

TEST_F(SeriesProject, DamagedFilesAndCraftedSizesLeaveAnEmptySeries)
{
    // 1073741824 / 12 is about 89.5 million pixels, below the 250000 x 400 = 100 million of the
    // crafted width.
    const CPictureLimitScope limit(1073741824 / 12);  // the limit start-up sets
    {
        CExposureSeries saved;
        fill(saved, 2);
        save(saved);
    }
    // A copy of the intact image file lets every case start from an undamaged project.
    QFile::copy(folder() + "/CMap0000.dat", dir.filePath("good.dat"));
    // named: the file the check before reading names; a compressed image
    // cut behind its header is found by the read only.
    struct Case { const char* what; std::function<void()> damage; QString named; };
    const Case cases[] = {
        {"missing image file", [&] { QFile::remove(folder() + "/CMap0000.dat"); }, folder() + "/CMap0000.dat"},
        {"image file cut to nothing", [&] { QFile::resize(folder() + "/CMap0000.dat", 0); },
         folder() + "/CMap0000.dat"},
        {"short image file", [&] {
             QFile f(folder() + "/CMap0000.dat");
             f.open(QIODevice::ReadWrite);
             f.resize(f.size() / 2);
         }, QString()},
        {"missing map file", [&] { QFile::remove(folder() + "/MWMap0001.dat"); }, folder() + "/MWMap0001.dat"},
        {"width beyond the picture limit", [&] {
             QSettings s(ini(), QSettings::IniFormat);
             s.setValue("ExposureSeries/Width", 250000u);  // x 400: 100 megapixels
         }, ini()},
        {"zero height", [&] {
             QSettings s(ini(), QSettings::IniFormat);
             s.setValue("ExposureSeries/Height", 0u);
         }, ini()},
        {"preview not matching", [&] {
             QSettings s(ini(), QSettings::IniFormat);
             s.setValue("ExposureSeries/WidthPrev", 10u);
         }, ini()},
    };
    for (const Case& c : cases) {
        // restore the good project, then damage one thing
        QFile::remove(folder() + "/CMap0000.dat");
        QFile::copy(dir.filePath("good.dat"), folder() + "/CMap0000.dat");
        CExposureSeries resave;
        fill(resave, 2);
        save(resave);
        c.damage();
        {
            QSettings s(ini(), QSettings::IniFormat);
            // unreadableStoredFile names the first file its check refuses and is empty when the
            // check passes; the half-cut compressed file passes the check and fails only on
            // reading.
            EXPECT_EQ(CExposureSeries::unreadableStoredFile(&s, folder()), c.named) << c.what;
        }
        ProgressRecorder progress;
        CExposureSeries loaded;
        load(loaded);
        // Any failure leaves no members, no master and a single error text.
        EXPECT_TRUE(loaded.m_Exposures.empty()) << c.what;
        EXPECT_EQ(loaded.m_pMaster, nullptr) << c.what;
        EXPECT_EQ(progress.texts(2), QStringList{"Projekt could not be loaded"}) << c.what;
    }
    // An intact project passes the check; one that names no member is no
    // document and is named itself.
    QFile::remove(folder() + "/CMap0000.dat");
    QFile::copy(dir.filePath("good.dat"), folder() + "/CMap0000.dat");
    CExposureSeries intact;
    fill(intact, 2);
    save(intact);
    QSettings s(ini(), QSettings::IniFormat);
    EXPECT_EQ(CExposureSeries::unreadableStoredFile(&s, folder()), QString());
    // With a size of 0 the INI names no member, and the INI itself is named.
    s.setValue("ExposureSeries/Size", 0u);
    EXPECT_EQ(CExposureSeries::unreadableStoredFile(&s, folder()), ini());
}

TEST_F(SeriesProject, UnwritableFolderKeepsTheEarlierFiles)
{
    CExposureSeries series;
    fill(series, 2);
    save(series);
    // The stored image bytes are kept to show that both failed saves below leave them untouched.
    const QByteArray before = [&] {
        QFile f(folder() + "/CMap0000.dat");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ProgressRecorder progress;
    // a data folder that is a plain file cannot take side files
    QFile plain(dir.filePath("datei"));
    plain.open(QIODevice::WriteOnly);
    plain.close();
    {
        QSettings s(ini(), QSettings::IniFormat);
        QString unwritten;
        EXPECT_FALSE(series.SaveProject(&s, dir.filePath("datei"), &unwritten));
        EXPECT_EQ(unwritten, dir.filePath("datei") + "/CMap0000.dat");
    }
    EXPECT_FALSE(progress.texts(0).contains("Projekt gespeichert"));
    // Two error texts, the file error first.
    EXPECT_EQ(progress.texts(2).size(), 2);
    EXPECT_EQ(progress.texts(2).first(), "Dateifehler: Eine Datei konnte nicht geschrieben werden");
    // Root ignores directory permissions, so the read-only case runs only for other users.
    if (getuid() != 0) {
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QSettings s(ini(), QSettings::IniFormat);
        series.SaveProject(&s, folder());
        // Write permission is restored so the folder can be read and the temporary directory can
        // be removed.
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QFile f(folder() + "/CMap0000.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

namespace {

// Copies the member's three-channel image so it can be compared after a save or load.
std::vector<uint16_t> imageOf(const CExposure* e)
{
    return std::vector<uint16_t>(e->m_pImage, e->m_pImage + size_t(e->m_iWidth) * e->m_iHeight * 3);
}

}  // namespace

// The side-file filter cannot have its work buffer (one image size): the
// save fails and says so, the exposure's files stay as they were (none in a
// fresh folder), and the image in memory is the one before the save.
TEST_F(SeriesProject, AnImageTheFilterCannotTakeIsNotStored)
{
    // One image of work buffer: 600 x 400 x 6 = 1,440,000 bytes.
    const size_t work = size_t(600) * 400 * 6;
    for (int mode : {1, 3, 8}) {
        SCOPED_TRACE(mode);
        host.saveMode = mode;
        // A fresh folder per mode, so "no files after a failed first save" is checked from empty.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        CExposureSeries series;
        fill(series, 2);
        CExposure* image = series.m_Exposures[0];
        ASSERT_FALSE(image->Synthetic);
        const std::vector<uint16_t> first = imageOf(image);
        {
            ProgressRecorder progress;
            const CFailingArrayAllocation shortage(work, work);
            QString unwritten;
            EXPECT_FALSE(save(series, &unwritten));
            EXPECT_EQ(unwritten, folder() + "/CMap0000.dat");
            EXPECT_GE(shortage.refused(), 1);
            EXPECT_FALSE(progress.texts(0).contains("Projekt gespeichert"));
            EXPECT_EQ(progress.texts(2).value(0), "Dateifehler: Eine Datei konnte nicht geschrieben werden");
        }
        EXPECT_FALSE(exists("CMap0000.dat"));
        EXPECT_FALSE(exists("MWMap0000.dat"));
        EXPECT_EQ(imageOf(image), first);

        save(series);
        ASSERT_TRUE(exists("CMap0000.dat"));
        const QByteArray stored = fileBytes(folder() + "/CMap0000.dat");
        const QByteArray storedMap = fileBytes(folder() + "/MWMap0000.dat");
        // The edits make a later successful save differ, so unchanged files prove that the failed
        // save wrote nothing.
        image->m_pImage[1234] ^= 0x5555;
        image->m_pCorrectionMap[99] = 4321;
        const std::vector<uint16_t> edited = imageOf(image);
        {
            ProgressRecorder progress;
            const CFailingArrayAllocation shortage(work, work);
            EXPECT_FALSE(save(series));
            EXPECT_FALSE(progress.texts(0).contains("Projekt gespeichert"));
        }
        EXPECT_EQ(fileBytes(folder() + "/CMap0000.dat"), stored);
        EXPECT_EQ(fileBytes(folder() + "/MWMap0000.dat"), storedMap);
        EXPECT_EQ(imageOf(image), edited);
    }
}

// Reading a side file whose filter cannot be undone for want of memory is a
// failed read: the job reports it and leaves the image as it was; with the
// memory the same job restores the stored image.
TEST_F(SeriesProject, AnImageThatCannotBeDecodedIsNotTakenAsRestored)
{
    // Mode 8 is the filter whose decoding needs the work buffer.
    const size_t work = size_t(600) * 400 * 6;
    host.saveMode = 8;
    CExposureSeries series;
    fill(series, 2);
    save(series);
    CExposure* e = series.m_Exposures[0];
    const std::vector<uint16_t> stored = imageOf(e);
    struct Case {
        bool shortage;
        bool restored;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.shortage);
        // Fills with 777 so a restored image can be told apart from one the job left alone.
        std::fill(e->m_pImage, e->m_pImage + stored.size(), uint16_t(777));
        CAlignmentThreadPool pool(1);
        // A single-thread pool running one map-loading job that reads the image from m_sFile1 and
        // the map from m_sFile2.
        CAlignmentThread* job = pool.AddJob(eLOAD_MAPS);
        job->m_pExposure = e;
        job->m_sFile1 = folder() + "/CMap0000.dat";
        job->m_sFile2 = folder() + "/MWMap0000.dat";
        {
            // Optional, so the shortage exists only in the first case and ends before the checks.
            std::optional<CFailingArrayAllocation> shortage;
            if (c.shortage)
                shortage.emplace(work, work);
            pool.RunAll();
        }
        // m_iResult is 0 only when the job restored the image.
        EXPECT_EQ(job->m_iResult == 0, c.restored);
        EXPECT_EQ(imageOf(e), c.restored ? stored : std::vector<uint16_t>(stored.size(), 777));
    }
}
