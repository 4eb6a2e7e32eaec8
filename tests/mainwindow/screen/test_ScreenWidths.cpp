// The program's default window on a 1600 x 1000 screen (1280 x 800), in each
// shipped language: every row of the post-processing dock's expert pages
// lies inside the part of the dock the user sees, with no scrolling across;
// the histogram's switches and the JPEG quality slider's captions show their
// whole texts, each apart from the next.
#include "MainWindowFixture.h"
#include "ScreenCheck.h"

#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "views/ClickLabel.h"
#include "views/HDRHistogramDockWidget.h"

#include "GUI/HDRSlider.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

void settle()
{
    for (int round = 0; round < 6; ++round)
        QApplication::processEvents();
}

QString named(const QWidget* w)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    return QLatin1String(w->metaObject()->className()) + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// Every shown widget below root whose rectangle reaches past the left or
// right edge of what the scroll area shows: "<widget> x..right of <width>".
QStringList pastTheVisibleWidth(QWidget* root, const QScrollArea* area)
{
    QStringList found;
    const int visible = area->viewport()->width();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const int left = w->mapTo(area->viewport(), QPoint(0, 0)).x();
        const int right = left + w->width();
        if (left < 0 || right > visible)
            found << QStringLiteral("%1 %2..%3 of %4").arg(named(w)).arg(left).arg(right).arg(visible);
    }
    return found;
}

// The text a label draws, in the label's coordinates (its alignment in its
// contents).
QRect drawnText(const QLabel* label)
{
    const QRect room = label->contentsRect();
    const QSize text(label->fontMetrics().horizontalAdvance(label->text()), label->fontMetrics().height());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room);
}

class DefaultWindowOn1600x1000 : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        if (screen != QSize(1600, 1000))
            GTEST_SKIP() << "runs on the 1600 x 1000 screen only";
        ASSERT_TRUE(m_Translator.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") +
                                      QLatin1String(GetParam())));
        QCoreApplication::installTranslator(&m_Translator);
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->show();
        settle();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        QCoreApplication::removeTranslator(&m_Translator);
    }

    QTranslator m_Translator;
    // Made once the translation is in place, as the program makes it.
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

}  // namespace

// A photo in the post-processing stage with the dock in expert mode: on each
// operator's page the layer mode, the opacity field, the geometry buttons
// (the red delete button at the right) and every slider with its end
// captions lie inside the dock's visible width beside its scroll bar, and
// every text is whole.
TEST_P(DefaultWindowOn1600x1000, TheExpertRowsFitThePostProcessingDock)
{
    EXPECT_EQ(m_pWindow->size(), QSize(1280, 800));
    QTemporaryDir dir;
    m_pWindow->documents()->loadImage(writeNoisyPhoto(dir), true);
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    m_pWindow->postProcessingAct->trigger();
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    const QString expert = QCoreApplication::translate("HDRPostProcessingDockWidget", "Experte");
    for (QAbstractButton* button : dock->findChildren<QAbstractButton*>())
        if (button->isCheckable() && button->text() == expert && !button->isChecked())
            button->click();
    settle();
    QScrollArea* area = dock->scrollArea();
    ASSERT_TRUE(dock->m_pOperatorStack->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << "the dock is taller than the window here";
    QStackedWidget* pages = dock->m_pOperatorStack;
    ASSERT_GT(pages->count(), 30);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        settle();
        const std::string page = pages->currentWidget()->property("title").toString().toStdString();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << page;
        EXPECT_EQ(joined(pastTheVisibleWidth(pages->currentWidget(), area)), std::string()) << page;
        EXPECT_EQ(joined(ScreenCheck::problems(pages->currentWidget())), std::string()) << page;
    }
    EXPECT_EQ(joined(pastTheVisibleWidth(dock->contentWidget(), area)), std::string()) << "the other sections";
}

namespace {

// Every switch of the histogram dock narrower than its whole text needs.
QStringList cutSwitches(HDRHistogramDockWidget* dock)
{
    QStringList found;
    for (QCheckBox* box : dock->findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        const int needed = box->fontMetrics().horizontalAdvance(box->text());
        if (needed > room)
            found << QStringLiteral("\"%1\" needs %2 px, has %3").arg(box->text()).arg(needed).arg(room);
    }
    return found;
}

// The application font for one scope, put back at its end.
struct SApplicationFont {
    explicit SApplicationFont(int points)
    {
        QFont font = m_Usual;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~SApplicationFont() { QApplication::setFont(m_Usual); }
    const QFont m_Usual = QApplication::font();
};

}  // namespace

// The histogram dock as "Ansicht" > "Histogramm" (Ctrl+G) opens it, floating,
// and docked in the window, in the toolkit's 9 pt font and in the 11 pt a
// desktop often uses: the five switches show their whole texts, nothing
// scrolls and no scroll bar covers the histogram.
TEST_P(DefaultWindowOn1600x1000, TheHistogramSwitchesShowTheirWholeTexts)
{
    for (const int points : {QApplication::font().pointSize(), 11}) {
        m_pWindow.reset();
        const SApplicationFont font(points);
        m_pWindow = std::make_unique<CTestMainWindow>();
        m_pWindow->show();
        QTemporaryDir dir;
        m_pWindow->documents()->loadImage(writeNoisyPhoto(dir), true);
        m_pWindow->showHistogramMenuAct->trigger();
        HDRHistogramDockWidget* dock = m_pWindow->m_pHistogramDock;
        for (const bool floating : {true, false}) {
            dock->setFloating(floating);
            settle();
            const std::string at = std::to_string(points) + (floating ? " pt, floating" : " pt, docked");
            ASSERT_TRUE(dock->isVisible()) << at;
            ASSERT_EQ(dock->isFloating(), floating) << at;
            QScrollArea* area = dock->scrollArea();
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << at;
            EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << at;
            EXPECT_EQ(joined(pastTheVisibleWidth(dock->contentWidget(), area)), std::string()) << at;
            const QLabel* picture = dock->histogramLabel();
            const QRect shown(picture->mapTo(area->viewport(), QPoint(0, 0)), picture->size());
            EXPECT_TRUE(area->viewport()->rect().contains(shown))
                << at << ": the histogram at " << shown.y() << ".." << shown.bottom() << " of "
                << area->viewport()->height();
            ASSERT_EQ(dock->findChildren<QCheckBox*>().size(), 5);
            EXPECT_EQ(joined(cutSwitches(dock)), std::string()) << at;
            EXPECT_EQ(joined(ScreenCheck::problems(dock)), std::string()) << at;
        }
    }
}

// Extras > options, page of the file formats: the JPEG quality slider's
// captions ("kleine Datei", "Qualität", "%", "hoch") each fit their label and
// their drawn texts keep apart, at least 3 px from the next.
TEST_P(DefaultWindowOn1600x1000, TheJpegQualityCaptionsKeepApart)
{
    QStringList found;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!options)
            return;
        for (QTabWidget* tabs : options->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName() == QLatin1String("properties_fileformat"))
                    tabs->setCurrentIndex(i);
        settle();
        const QString quality = QCoreApplication::translate("HDROptionsWindow", "Qualität");
        for (HDRSlider* slider : options->findChildren<HDRSlider*>()) {
            if (slider->name() != quality || !slider->isVisible())
                continue;
            seen = true;
            QList<std::pair<QRect, QString>> texts;
            for (QLabel* label : slider->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const QRect drawn = drawnText(label).translated(label->mapTo(slider, QPoint(0, 0)));
                if (drawn.width() > label->contentsRect().width())
                    found << QStringLiteral("\"%1\" needs %2 px, has %3")
                                 .arg(label->text())
                                 .arg(drawn.width())
                                 .arg(label->contentsRect().width());
                texts.append({drawn, label->text()});
            }
            for (qsizetype a = 0; a < texts.size(); ++a)
                for (qsizetype b = a + 1; b < texts.size(); ++b)
                    if (texts[a].first.adjusted(-3, 0, 3, 0).intersects(texts[b].first))
                        found << QStringLiteral("\"%1\" runs into \"%2\"").arg(texts[a].second, texts[b].second);
        }
        options->reject();
    });
    m_pWindow->properties();
    EXPECT_TRUE(seen) << "no JPEG quality slider on the file-format page";
    EXPECT_EQ(joined(found), std::string());
}

// Every dock the user opens beside a photo in the post-processing stage (the
// post-processing dock in expert mode, presets, histogram, information,
// comparison) and in the series stage: none needs scrolling across. The
// timeline is a strip that scrolls across by its nature; the EXIF dock's
// tables are 580 px wide and the dock widens to them when floated.
TEST_P(DefaultWindowOn1600x1000, NoDockScrollsAcross)
{
    const QStringList across = {QStringLiteral("timeline_window"), QStringLiteral("m_pExifDock")};
    QTemporaryDir dir;
    m_pWindow->documents()->loadImage(writeNoisyPhoto(dir), true);
    ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
    const auto scrollingAcross = [this, &across] {
        QStringList found;
        for (QDockWidget* dock : m_pWindow->findChildren<QDockWidget*>())
            for (QScrollArea* area : dock->findChildren<QScrollArea*>())
                if (dock->isVisible() && area->isVisible() && area->horizontalScrollBar()->isVisible() &&
                    !across.contains(dock->objectName()))
                    found << dock->objectName() + QStringLiteral(" shows %1 of %2 px")
                                                      .arg(area->viewport()->width())
                                                      .arg(area->widget() ? area->widget()->width() : 0);
        return found;
    };
    m_pWindow->postProcessingAct->trigger();
    const QString expert = QCoreApplication::translate("HDRPostProcessingDockWidget", "Experte");
    for (QAbstractButton* button : m_pWindow->m_pPostProcessingDockWidget->findChildren<QAbstractButton*>())
        if (button->isCheckable() && button->text() == expert && !button->isChecked())
            button->click();
    for (QAction* action : {m_pWindow->showExifAct, m_pWindow->showHistogramMenuAct, m_pWindow->infoAct,
                            m_pWindow->compareWindowAct, m_pWindow->timelineWindowAct})
        if (action->isEnabled() && !action->isChecked())
            action->trigger();
    settle();
    EXPECT_EQ(joined(scrollingAcross()), std::string()) << "post-processing stage";
    m_pWindow->showWorkflowDocks(1);
    settle();
    EXPECT_EQ(joined(scrollingAcross()), std::string()) << "series stage";
}

INSTANTIATE_TEST_SUITE_P(Languages, DefaultWindowOn1600x1000, ::testing::Values("de_DE", "en_GB"));
