// The gallery's folder, pictures and page, and the preset browser.
#include "DockFixture.h"

#include "postprocessing/presets/PresetGallery.h"

#include "FileSizeLimit.h"

#include <QRegularExpression>

namespace {

// Fixture for the gallery and browser tests. It gives the host a flat preview and an existing
// output folder, writes numbered web presets, and reads back the page of the one gallery folder a
// run makes.
class PresetGallery : public DockFixture {
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        m_host.m_iWidth = 64;
        m_host.m_iHeight = 48;
        // The preview is 64 by 48 pixels of three channels, so 9216 values, all set to 40000.
        m_host.m_preview.assign(64 * 48 * 3, 40000);
        // The chosen folder must exist before a run, because the gallery makes its own folder
        // inside it.
        m_host.m_sFolder = m_host.path("out");
        QDir().mkpath(m_host.m_sFolder);
    }
    // Writes count system presets in file name order 000, 001 and so on. Each is titled by
    // category and index, as in "web 0", and its time stamp is the index plus one.
    void presets(int count, const QString& category = "web")
    {
        for (int i = 0; i < count; ++i)
            writePreset(system(QString::asprintf("mirevalpp_v2_%03d.ini", i)), category,
                        QString::number(i), i + 1);
    }
    // The one gallery folder made below the chosen folder.
    QString galleryFolder() const
    {
        // Any count other than exactly one subfolder gives an empty path, so a run that made no
        // folder or several folders cannot pass by chance.
        const QStringList made = QDir(m_host.m_sFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return made.size() == 1 ? m_host.m_sFolder + "/" + made[0] : QString();
    }
    QString page(const QString& caption) const
    {
        // The page is named after the caption of its category folder, for example "Alle.html".
        return QString::fromUtf8(fileBytes(galleryFolder() + "/" + caption + ".html"));
    }
};

TEST(PresetGalleryNames, FolderAndFileNames)
{
    // Only the tail of the name is fixed. 31 January 2024 at 14:25:30 gives " Gallery
    // 20240131_142530": the date as yyyyMMdd, then the time as hhmmss.
    EXPECT_TRUE(galleryFolderName(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 30)))
                    .endsWith(" Gallery 20240131_142530"));
    struct SCase {
        const char* name;
        const char* file;
    };
    // Slashes, backslashes and tabs become "_", and so does a leading dot, so "../x" turns into
    // "_._x". "<", ">" and umlauts are kept for the page to escape.
    const SCase cases[] = {{"web ../a<i>", "web .._a<i>"}, {"../x", "_._x"}, {".hidden", "_hidden"},
                           {"a\\b", "a_b"}, {"tab\there", "tab_here"}, {"Schärfen 1", "Schärfen 1"}};
    for (const SCase& c : cases)
        EXPECT_EQ(galleryFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
}

TEST_F(PresetGallery, PicturesGoBelowTheCategoryAndThePageHasARowTablePerFour)
{
    presets(4);
    HDRPresetsDockWidget& dock = makeDock();
    dock.show();
    dock.selectPresetGroupBox(tile(2));
    // Cleared after the selection, so only the gallery's own applications are compared.
    m_applied.clear();
    dock.galleryButtonClicked();
    // With every filter button on, the category folder is "Alle".
    const QString images = galleryFolder() + "/images/Alle/";
    // Picture 000 is the unprocessed original. Then comes one picture per preset in tile order,
    // numbered from 001 and named by the preset's title.
    EXPECT_EQ(QStringList(m_host.m_written).replaceInStrings(images, ""),
              QStringList({"000_Originalbild.jpg", "001_web 0.jpg", "002_web 1.jpg", "003_web 2.jpg",
                           "004_web 3.jpg"}));
    // After the four presets, "web 2", the tile selected before the run, is applied again.
    EXPECT_EQ(appliedTitles(), QStringList({"web 0", "web 1", "web 2", "web 3", "web 2"}));
    const QString html = page("Alle");
    // Five cells, the original and four presets, at four per row table make two tables.
    EXPECT_EQ(html.count("<table"), 2);
    EXPECT_EQ(html.count("<td"), 5);
    // The link percent-encodes the space in the file name, while the link text keeps the plain
    // title.
    EXPECT_TRUE(html.contains("<a href=\"images/Alle/001_web%200.jpg\">web 0</a>"));
    ASSERT_EQ(m_host.m_opened.size(), 1);
    // Only the category's page is opened, and only once.
    EXPECT_EQ(m_host.m_opened[0].toLocalFile(), galleryFolder() + "/Alle.html");
}

TEST_F(PresetGallery, NamesStayInTheFolderAreEscapedAndFailedPicturesAreLeftOff)
{
    writePreset(system("mirevalpp_v2_a.ini"), "web", "../a<i>", 1);
    writePreset(system("mirevalpp_v2_b.ini"), "web", "b", 2);
    HDRPresetsDockWidget& dock = makeDock();
    dock.show();
    for (_QPushButton* button : {dock.filterButton(0)})
        button->setChecked(false);  // no category: "gallery"
    // Any picture whose name contains "002_" fails to write, which here is the second preset's
    // picture.
    m_host.m_sFailWrite = "002_";
    dock.galleryButtonClicked();
    const QString images = galleryFolder() + "/images/gallery/";
    // On disk, "../a<i>" loses only its slash: "001_web .._a<i>.jpg".
    EXPECT_TRUE(m_host.m_written.contains(images + "001_web .._a<i>.jpg"));
    const QString html = page("gallery");
    // In the link, "<" and ">" become %3C and %3E, and the space becomes %20.
    EXPECT_TRUE(html.contains("images/gallery/001_web%20.._a%3Ci%3E.jpg"));
    // In the link text they become HTML entities instead.
    EXPECT_TRUE(html.contains(">web .._a&lt;i&gt;</a>"));
    // The picture that failed gets no cell and no link.
    EXPECT_FALSE(html.contains("002_"));
    EXPECT_FALSE(html.contains("<i>"));
}

// A page the disk cuts short is told and not opened.
TEST_F(PresetGallery, APageTheDiskCutsShortIsToldAndNotOpened)
{
    presets(2);
    HDRPresetsDockWidget& dock = makeDock();
    dock.show();
    {
        // The 64-byte limit on written files is kept to the braces, so it covers the gallery run
        // and not the reads that follow.
        const CFileSizeLimit full(64);
        dock.galleryButtonClicked();
    }
    EXPECT_TRUE(m_host.m_opened.isEmpty());
    EXPECT_TRUE(page("Alle").isEmpty());
    ASSERT_EQ(m_host.m_messages.size(), 1);
    // The message names the full path of the page that could not be written.
    EXPECT_TRUE(m_host.m_messages[0].contains(galleryFolder() + "/Alle.html")) << m_host.m_messages[0].toStdString();
}

TEST_F(PresetGallery, EscapeAnsweredNoGoesOnAndLeavesTheQuestionOutOfTheTime)
{
    presets(3);
    HDRPresetsDockWidget& dock = makeDock();
    dock.show();
    // Preview mode starts off, so the gallery first asks "Vorschaumodus?". The answer "Ja" makes
    // it switch the mode for the run.
    m_host.m_bPreview = false;
    m_host.m_bAnswer = true;  // "Ja" to the preview size
    // Each question takes 5000 ms on the host, and the time check below must not count that.
    m_host.m_iQuestionMs = 5000;
    int applied = 0;
    // Runs on every preset application. It turns later answers to "Nein", and the first
    // application also arms the Escape, so the abort question comes during the first picture.
    QObject::connect(&dock, qOverload<CPostProcessing*, HDRPresetGroupBox*>(
                                &HDRPresetsDockWidget::updatePostProcessing),
                     [&] {
                         m_host.m_bAnswer = false;  // "Nein" to the abort
                         if (++applied == 1)
                             m_host.m_iAbortAfter = 1;  // Escape while the first is written
                     });
    dock.galleryButtonClicked();
    EXPECT_EQ(m_host.m_questions, QStringList({"Vorschaumodus?", "Berechnung abbrechen?"}));
    // The original plus three presets are written: answering "Nein" to the abort lets the run
    // finish.
    EXPECT_EQ(m_host.m_written.size(), 4);
    // Every recorded run time stays under 1000 ms, although each question took 5000 ms.
    for (int ms : m_host.m_times)
        EXPECT_LT(ms, 1000);
    EXPECT_FALSE(m_host.m_bPreview);  // restored
    // Preview mode is switched on for the run and off again at its end: two toggles.
    EXPECT_EQ(m_host.m_iToggles, 2);
}

TEST_F(PresetGallery, BrowserHalvesFromThirtyPresetsAndAsksAboveAHundred)
{
    presets(101);
    HDRPresetsDockWidget& dock = makeDock();
    struct SCase {
        int shown;
        int width;
        bool asked;
    };
    // Up to 29 visible presets, the browser gets the full 64-pixel width. From 30 to 100 it gets
    // half, 32. At 101 it asks first, and the "Nein" answer leaves the width at 0.
    const SCase cases[] = {{29, 64, false}, {30, 32, false}, {100, 32, false}, {101, 0, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.shown);
        // Only visible tiles count toward these limits.
        for (int n = 0; n < 101; ++n)
            tile(n)->m_bVisible = n < c.shown;
        m_host.m_questions.clear();
        m_host.m_iBrowserWidth = 0;
        m_host.m_bAnswer = false;
        dock.presetBrowserButtonClicked();
        EXPECT_EQ(m_host.m_iBrowserWidth, c.width);
        EXPECT_EQ(m_host.m_questions.size(), c.asked ? 1 : 0);
        // An opened browser lists one name per visible preset.
        if (c.width > 0) {
            EXPECT_EQ(m_host.m_browserNames.size(), c.shown);
        }
    }
}

TEST_F(PresetGallery, BrowserChoices)
{
    presets(3);
    HDRPresetsDockWidget& dock = makeDock();
    struct SCase {
        int choice;
        const char* last;  // the preset applied last
        int toggles;
    };
    // Choice 1 ends by applying "web 1". Choice -1 ends with "web 2", the tile selected before.
    // Choice -2 applies just the three tiles in order and toggles preview mode once instead of
    // twice.
    const SCase cases[] = {{1, "web 1", 2}, {-1, "web 2", 2}, {-2, "web 0|web 1|web 2", 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.choice);
        dock.selectPresetGroupBox(tile(2));
        m_applied.clear();
        m_host.m_bPreview = false;
        m_host.m_iToggles = 0;
        m_host.m_iBrowserChoice = c.choice;
        dock.presetBrowserButtonClicked();
        QStringList applied = appliedTitles();
        // For choices other than -2, three applications come before the one that is checked, so
        // the fourth is compared.
        if (c.choice != -2)
            applied = applied.mid(3, 1);
        EXPECT_EQ(applied.join('|'), QString::fromUtf8(c.last));
        EXPECT_EQ(m_host.m_iToggles, c.toggles);
    }
    // With every tile hidden, one message titled "Leere Auswahl" is shown.
    for (HDRPresetGroupBox* t : dock.m_lPresetGroupBoxes)
        t->m_bVisible = false;
    m_host.m_messages.clear();
    dock.presetBrowserButtonClicked();
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_TRUE(m_host.m_messages[0].startsWith("Leere Auswahl|"));
}

}  // namespace
