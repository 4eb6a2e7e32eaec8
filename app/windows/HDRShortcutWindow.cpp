/*
 * Builds an HTML page of the keyboard shortcuts, category by category, from a CShortcutSettings
 * reader. The page is shown in a fixed-size text browser and can be written to "shortcuts.html"
 * for an outside browser. buildShortcutHtml fills m_sPage and the browser, and browserClicked
 * writes whatever m_sPage holds at that moment. keyText turns each sequence's portable text into
 * shown names through one regular expression over kKeyNames. All keys are translated under the
 * context "HDRShortcutWindow".
 */
#include "HDRShortcutWindow.h"

#include "WindowHelpers.h"

#include "app/ProgramInfo.h"

#include "GUI/ShortcutSettings.h"
#include "GUI/UnwrittenFile.h"
#include "engine/MP_WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <iterator>

namespace {

// One heading of the page: the translation key of its title and the settings group the reader is
// asked about.
struct SCategory {
    const char* key;
    // Passed unchanged to sequenceCount and sequenceAt.
    const char* group;
    // Each action with the key of its row's label.
    std::initializer_list<std::pair<const char*, const char*>> actions;
};

// The order here is the order on the page. Action names repeat across groups ("moveLeft" is in
// both GeometryPainter and CropWindow); the group keeps them apart. QT_TRANSLATE_NOOP only marks
// the keys, and translation happens at the tr() calls.
const SCategory kCategories[] = {
    {QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [Menu]"),
     "Menu",
     {{"newProjectAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]newprojectact")},
      {"openProjectAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]openProjectAct")},
      {"saveProjectAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveProjectAct")},
      {"saveProjectAsAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveProjectAsAct")},
      {"loadImageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]loadImageAct")},
      {"saveResultImageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveResultImageAct")},
      {"sendResultImageToAct",
       QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]sendResultImageToAct")},
      {"setUndoAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]setUndoAct")},
      {"timelineWindowAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]timelineWindowAct")},
      {"exitAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]exitAct")},
      {"postProcessingAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]postProcessingAct")},
      {"rawDevelopmentAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]rawDevelopmentAct")},
      {"restoreDefaultWindowStateAct",
       QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]restoreDefaultWindowStateAct")},
      {"propertiesAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]propertiesAct")},
      {"homepageAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]homepageAct")},
      {"helpAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]helpAct")},
      {"aboutAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]aboutAct")},
      {"showExifAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showExifAct")},
      {"showHistogramMenuAct",
       QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showHistogramMenuAct")},
      {"showFullscreenAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showFullscreenAct")},
      {"frameColorAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]frameColorAct")},
      {"loadExposureLatitudeAct",
       QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]loadExposureLatitudeAct")},
      {"exportExposureSeriesAct",
       QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]exportExposureSeriesAct")},
      {"getUndoAct", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]getUndoAct")}}},
    {QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [Other]"),
     "Other",
     {{"zoomIn", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomIn")},
      {"zoomOut", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomOut")},
      {"zoomActualSize", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomActualSize")},
      {"magnifierLock", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]magnifierLock")}}},
    {QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [GeometryPainter]"),
     "GeometryPainter",
     {{"moveLeft", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]moveLeft")},
      {"moveRight", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]moveRight")},
      {"moveUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]moveUp")},
      {"moveDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]moveDown")},
      {"selectPrevious", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]selectPrevious")},
      {"selectNext", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]selectNext")},
      {"deleteSelected", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]deleteSelected")},
      {"displayNone", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]displayNone")},
      {"displaySelected",
       QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]displaySelected")},
      {"displayAll", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[GeometryPainter]displayAll")}}},
    {QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [CropWindow]"),
     "CropWindow",
     {{"moveLeft", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveLeft")},
      {"moveRight", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveRight")},
      {"moveUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveUp")},
      {"moveDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveDown")}}},
};

// Gives tr() the context "HDRShortcutWindow", the one the QT_TRANSLATE_NOOP marks use, so the keys
// find their translations.
struct SShortcutText {
    Q_DECLARE_TR_FUNCTIONS(HDRShortcutWindow)
};

// The key names of the portable text with the translation key of the name
// shown for them; a name without one ("Cmd") is shown as it is.
const char* const kKeyNames[][2] = {{"Ctrl", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Ctrl")},
                                    {"Shift", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Shift")},
                                    {"Alt", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Alt")},
                                    {"Cmd", nullptr},
                                    {"PgUp", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_PgU")},
                                    {"PgDown", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_PgD")},
                                    {"Up", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Up")},
                                    {"Down", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Down")},
                                    {"Left", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Left")},
                                    {"Right", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Right")},
                                    {"Del", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Del")},
                                    {"Space", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Space")},
                                    {"Enter", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Enter")},
                                    {"Home", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Home")},
                                    {"End", QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_End")}};

// The first four names are the modifiers.
const int kModifierNames = 4;

// A whole key name of kKeyNames, then the plus sign that may follow it.
QString keyNamePattern()
{
    QStringList alternatives;
    for (const auto& pair : kKeyNames)
        alternatives << QLatin1String(pair[0]);
    // The result has the form "\b(Ctrl|Shift|...|End)\b(\+?)". The word boundaries keep "Up" from
    // matching inside "PgUp" and "Down" from matching inside "PgDown".
    return QStringLiteral("\\b(") + alternatives.join(QLatin1Char('|')) + QStringLiteral(")\\b(\\+?)");
}

// The place of a name in kKeyNames, whatever its case; -1 for none.
int keyNameIndex(const QString& name)
{
    // Case-insensitive like the expression, so every match of keyNamePattern finds an index here.
    for (int i = 0; i < int(std::size(kKeyNames)); ++i)
        if (name.compare(QLatin1String(kKeyNames[i][0]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

HDRShortcutWindow::HDRShortcutWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(SShortcutText::tr("Shortcut Window Title"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen 1024 by 768 is used.
    const QSize size = pageSize(screen ? screen->size() : QSize(1024, 768));

    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setReadOnly(true);
    m_pBrowser->setFixedSize(size);
    // Links are not followed inside the window.
    m_pBrowser->setOpenLinks(false);
    // Context menus are switched off for the page and for both of its scroll bars.
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(m_pBrowser);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_pBrowserButton =
        makeDialogButton(SShortcutText::tr("im Browser öffnen"),
                         SShortcutText::tr("Tooltip im Browser öffnen"), 126, 34, this);
    buttons->addWidget(m_pBrowserButton, 0, Qt::AlignBottom | Qt::AlignLeft);
    m_pCloseButton =
        makeDialogButton(SShortcutText::tr("Schließen"),
                         SShortcutText::tr("Shortcut Window verlassen"), 126, 34, this);
    buttons->addWidget(m_pCloseButton, 0, Qt::AlignBottom | Qt::AlignRight);
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRShortcutWindow::browserClicked);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRShortcutWindow::confirmClicked);
}

QSize HDRShortcutWindow::pageSize(const QSize& screen)
{
    double f = 0.7;
    int width = int(screen.width() * f);
    int height = int(screen.width() * f * 0.5);
    // The height is half the width. On a 3840 by 1000 screen the first try is 1344 high, so f
    // drops by 0.05 per step until about 0.5 gives roughly 1920 by 960. f never goes below about
    // 0.1.
    while (height >= screen.height() && f - 0.05 > 0.05) {
        f -= 0.05;
        width = int(screen.width() * f);
        height = int(screen.width() * f * 0.5);
    }
    return QSize(width, height);
}

// Each key or modifier name of the portable text is replaced whole by its
// shown name, in one pass: a shown name is never read again as another
// ("Umschalt" holds "Alt"), nor is a name inside a longer one ("Backspace").
QString HDRShortcutWindow::keyText(const QKeySequence& sequence)
{
    // Compiled once, on the first call.
    static const QRegularExpression names(keyNamePattern(), QRegularExpression::CaseInsensitiveOption);
    // Portable text uses the English names whatever the locale, e.g. "Ctrl+Shift+Left"; several
    // chords are separated by ", ", which is copied through unchanged.
    const QString text = sequence.toString(QKeySequence::PortableText);
    QString shown;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = names.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Text between matches, such as a letter key or a comma, is copied unchanged.
        shown += QStringView(text).mid(done, match.capturedStart() - done);
        const int index = keyNameIndex(match.captured(1));
        // index is never -1 here, since only names from kKeyNames can match.
        const char* key = kKeyNames[index][1];
        // "Cmd" has no translation key and is shown as it is.
        shown += key ? SShortcutText::tr(key) : QString::fromLatin1(kKeyNames[index][0]);
        const bool modifier = index < kModifierNames;
        // A modifier's plus sign becomes a blank.
        if (modifier && !match.captured(2).isEmpty())
            shown += QLatin1Char(' ');
        else
            shown += match.captured(2);
        done = match.capturedEnd();
    }
    // Whatever follows the last match, or the whole text when nothing matched.
    return shown + text.mid(done);
}

QString HDRShortcutWindow::htmlFilePath()
{
    return userSettingsPath() + QStringLiteral("shortcuts.html");
}

void HDRShortcutWindow::buildShortcutHtml(const CShortcutSettings* reader)
{
    // Cleared first. With no reader the page stays empty and the browser keeps its previous
    // content.
    m_sPage.clear();
    if (!reader)
        return;
    // A title line, then the program name and version.
    m_sPage += QStringLiteral("<center><p><font size=6><b>") + SShortcutText::tr("Shortcut Title") +
               QStringLiteral("</b></font></p></center>");
    m_sPage += QStringLiteral("<center><p><font size=5>") + programDisplayName() +
               QStringLiteral(" - ") + Program::versionText() +
               QStringLiteral("</font></p></center>");
    for (const SCategory& category : kCategories) {
        m_sPage += QStringLiteral("<br><center><p><font size=6><u>") +
                   SShortcutText::tr(category.key) + QStringLiteral("</u></font></p></center>");
        const QString group = QLatin1String(category.group);
        // appendShortcutRow adds nothing for an action without any sequence, so empty actions
        // leave no row.
        for (const auto& [action, label] : category.actions) {
            appendShortcutRow(group, QLatin1String(action), SShortcutText::tr(label), reader);
        }
    }
    m_sPage += QStringLiteral("<br>");
    // The browser receives the page only once it is complete.
    m_pBrowser->setHtml(m_sPage);
}

void HDRShortcutWindow::appendShortcutRow(const QString& group, const QString& action,
                                          const QString& label, const CShortcutSettings* reader)
{
    // reader is non-null here, because buildShortcutHtml returns early on null.
    const int count = reader->sequenceCount(group, action);
    if (count == 0)
        return;
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << keyText(reader->sequenceAt(group, action, i));
    // The label on one line, then the shown keys joined by ", " in bold below it.
    m_sPage += QStringLiteral("<center><p><font size=5>") + label +
               QStringLiteral("</font><br><font size=4><b>") + keys.join(QStringLiteral(", ")) +
               QStringLiteral("</b></font></p></center>");
}

void HDRShortcutWindow::browserClicked()
{
    const QString path = htmlFilePath();
    // The folder is created first so the file has a place to go.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The font tag is added only to the file, which is written as UTF-8.
    const QByteArray page = (QStringLiteral("<font face=Arial,Verdana>") + m_sPage + QLatin1Char('\n')).toUtf8();
    // On failure the user is warned and no browser is opened.
    if (!MP_WriteFileWhole(path, page)) {
        warnUnwrittenFile(this, path);
        return;
    }
    openPageInBrowser(this, path);
}

// Closes the window without writing anything.
void HDRShortcutWindow::confirmClicked() { close(); }

// Forwards unchanged to the base dialog.
void HDRShortcutWindow::done(int result) { HDRInfoDialog::done(result); }
