// The image browser as a user with a saved project meets it (in English,
// with the shipped ISO presets): each listed
// photo is denoised by the preset its own noise asks for, and closing the
// browser leaves the open document exactly as it was (not marked changed,
// its undo point still selected, the same project keys and result picture
// when saved again).
#include "EditedPhoto.h"
#include "MainWindowFixture.h"

#include "app/SessionState.h"
#include "batch/browser/HDRBatchExposureWidget.h"
#include "batch/browser/HDRBatchWindow.h"
#include "batch/browser/PresetSearch.h"
#include "engine/MP_State.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"

#include "GUI/HDRExposureLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The test photograph with Gaussian noise of the given sigma (8-bit levels).
QString noisyCoffee(const QString& folder, const QString& name, double sigma)
{
    QImage image = QImage(QStringLiteral(MP_SOURCE_DIR "/tests/data/coffee.png")).convertToFormat(QImage::Format_RGB888);
    QRandomGenerator random(29);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int i = 0; i < image.width() * 3; ++i) {
            const double u = 1.0 - random.generateDouble(), v = random.generateDouble();
            const double gauss = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
            line[i] = uchar(qBound(0, int(std::lround(line[i] + sigma * gauss)), 255));
        }
    }
    const QString path = folder + "/" + name;
    image.save(path);
    return path;
}

// The keys of a project file's ExposureSeries group with their values.
std::map<std::string, std::string> seriesKeys(const QString& project)
{
    QSettings settings(project, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ExposureSeries"));
    std::map<std::string, std::string> keys;
    for (const QString& key : settings.allKeys())
        keys[key.toStdString()] = settings.value(key).toString().toStdString();
    return keys;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the browser found for one photo.
struct SBrowsed {
    float sourceNoise = -1.0f;
    float residualNoise = -1.0f;
    int finalIso = -1;
    QStringList runs;
    // The preset the preview shows: the final run's, or the last run's when
    // the search ended at the strongest preset (no final run then).
    int chosenIso() const { return finalIso >= 0 ? finalIso : runs.isEmpty() ? -1 : runs.last().toInt(); }
};

// The search's lines of standard output for each photo, in the order the
// previews were calculated: the ISO titles run and the final one.
std::vector<SBrowsed> searchLines(const std::string& output)
{
    std::vector<SBrowsed> found;
    const QRegularExpression title(QStringLiteral("^\\S+ ISO (\\d+)$"));
    const QRegularExpression last(QStringLiteral("^Final Value: \\S+ ISO (\\d+) - bestidx: \\d+$"));
    for (const QString& line : QString::fromStdString(output).split('\n')) {
        if (line.startsWith(QLatin1String("SetDenoiseSourceValue -> ")))
            found.emplace_back();
        else if (found.empty())
            continue;
        else if (const auto m = last.match(line); m.hasMatch())
            found.back().finalIso = m.captured(1).toInt();
        else if (const auto t = title.match(line); t.hasMatch())
            found.back().runs << t.captured(1);
    }
    return found;
}

class MainWindowBrowserDenoise : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
    }
    CEnglishPresetFolder m_Folder;
};

}  // namespace

TEST_F(MainWindowBrowserDenoise, EachPhotoGetsThePresetOfItsNoiseAndTheOpenProjectStaysAsItWas)
{
    const QString browsed = m_Folder.filePath("browsed");
    ASSERT_TRUE(QDir().mkpath(browsed));
    const std::map<QString, double> sigmas = {{"a_clean.png", 0.0}, {"b_sigma15.png", 15.0}, {"c_sigma40.png", 40.0}};
    for (const auto& [name, sigma] : sigmas)
        noisyCoffee(browsed, name, sigma);

    QTemporaryDir photos;
    CTestMainWindow window;
    window.show();
    window.documents()->loadImage(writeNoisyPhoto(photos), true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    window.setUndoAct->trigger();
    const QString project = m_Folder.filePath("saved.mirevalProject");
    ASSERT_TRUE(window.documents()->saveProjectTo(project));
    ASSERT_FALSE(window.saveProjectAct->isEnabled());
    ASSERT_TRUE(window.documents()->saveResultImage(m_Folder.filePath("before.png")));
    HDRTimelineDockWidget* timeline = window.m_pTimelineDock;
    ASSERT_EQ(timeline->entryCount(), 1);
    ASSERT_TRUE(timeline->entryLabel(0)->isHighlighted());
    const std::map<std::string, std::string> keysBefore = seriesKeys(project);
    const std::string titleBefore = window.windowTitle().toStdString();
    const float scalingBefore = MP_GetPreviewScalingFactor();
    const int undoLevelBefore = window.undoLevel();

    HDRBatchWindow* browser = window.m_pBatchWindow;
    browser->setStartFolder(browsed);
    std::map<QString, SBrowsed> found;
    std::vector<QString> order;
    CCapturedOutput output;
    const auto readSeries = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser->m_pProgressBar->value() == 100; }, 60000));
        for (HDRBatchExposureWidget* widget : browser->seriesWidgets()) {
            const QString name = widget->series()->m_Exposures.front()->FileName();
            order.push_back(name);
            found[name].sourceNoise = widget->series()->m_fSourceNoise;
            found[name].residualNoise = widget->residualNoise();
        }
    };
    {
        struct SAnswer {
            SAnswer(HDRBatchWindow* b, std::function<void()> a) : browser(b), act(std::move(a))
            {
                QObject::connect(&timer, &QTimer::timeout, [this] {
                    ticks = browser->isVisible() ? ticks + 1 : 0;
                    if (ticks < 3)
                        return;
                    timer.stop();
                    act();
                    answered = true;
                    browser->close();
                });
                timer.start(5);
            }
            HDRBatchWindow* browser;
            std::function<void()> act;
            QTimer timer;
            int ticks = 0;
            bool answered = false;
        } answer(browser, readSeries);
        window.exposureSeriesBrowse();
        ASSERT_TRUE(answer.answered);
    }
    const std::vector<SBrowsed> lines = searchLines(output.text());
    ASSERT_EQ(lines.size(), order.size()) << output.text();
    for (size_t i = 0; i < order.size(); ++i) {
        found[order[i]].finalIso = lines[i].finalIso;
        found[order[i]].runs = lines[i].runs;
    }
    ASSERT_EQ(found.size(), 3u);
    const SBrowsed& clean = found["a_clean.png"];
    const SBrowsed& medium = found["b_sigma15.png"];
    const SBrowsed& strong = found["c_sigma40.png"];
    for (const auto& [name, b] : found)
        std::cerr << name.toStdString() << ": source " << b.sourceNoise << ", residual " << b.residualNoise
                  << ", final ISO " << b.finalIso << ", runs " << b.runs.join(' ').toStdString() << std::endl;
    // Each photo measured on its own, the noisier the higher.
    EXPECT_GT(clean.sourceNoise, 0.0f);
    EXPECT_GT(medium.sourceNoise, clean.sourceNoise);
    EXPECT_GT(strong.sourceNoise, medium.sourceNoise);
    // The noisier photo gets the stronger preset, and each preview is
    // denoised towards the target: nearer it than the source was, and near
    // it unless even the strongest preset leaves more.
    EXPECT_GT(medium.chosenIso(), clean.chosenIso());
    EXPECT_GT(strong.chosenIso(), medium.chosenIso());
    const int strongest = Browser::kIsoSteps[Browser::kIsoStepCount - 1];
    for (const SBrowsed* b : {&clean, &medium, &strong}) {
        EXPECT_GT(b->runs.size(), 1) << "the search took no step";
        const float distance = std::fabs(b->residualNoise - Browser::kTargetResidualNoise);
        EXPECT_LT(distance, std::fabs(b->sourceNoise - Browser::kTargetResidualNoise));
        if (b->chosenIso() != strongest) {
            EXPECT_LT(distance, 0.001f) << b->chosenIso();
        }
    }

    // The open project as it was.
    EXPECT_FALSE(window.saveProjectAct->isEnabled());
    EXPECT_EQ(window.windowTitle().toStdString(), titleBefore);
    EXPECT_TRUE(timeline->entryLabel(0)->isHighlighted());
    EXPECT_EQ(window.undoLevel(), undoLevelBefore);
    EXPECT_EQ(MP_GetPreviewScalingFactor(), scalingBefore);
    ASSERT_TRUE(window.documents()->saveProjectTo(project));
    EXPECT_EQ(seriesKeys(project), keysBefore);
    ASSERT_TRUE(window.documents()->saveResultImage(m_Folder.filePath("after.png")));
    const QByteArray before = fileBytes(m_Folder.filePath("before.png"));
    EXPECT_FALSE(before.isEmpty());
    EXPECT_TRUE(fileBytes(m_Folder.filePath("after.png")) == before);
}
