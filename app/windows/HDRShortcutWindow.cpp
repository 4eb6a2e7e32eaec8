#include "HDRShortcutWindow.h"

#include "WindowHelpers.h"

#include "app/ProgramInfo.h"
#include "app/UrlOpener.h"

#include "GUI/ShortcutSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct SCategory {
    const char* key;
    const char* group;
    std::initializer_list<const char*> actions;
};

const SCategory kCategories[] = {
    {"Category [Menu]",
     "Menu",
     {"newProjectAct",
      "openProjectAct",
      "saveProjectAct",
      "saveProjectAsAct",
      "loadImageAct",
      "saveResultImageAct",
      "sendResultImageToAct",
      "setUndoAct",
      "getUndoAct",
      "timelineWindowAct",
      "exitAct",
      "postProcessingAct",
      "rawDevelopmentAct",
      "restoreDefaultWindowStateAct",
      "propertiesAct",
      "homepageAct",
      "helpAct",
      "aboutAct",
      "showExifAct",
      "showHistogramMenuAct",
      "showFullscreenAct",
      "frameColorAct"}},
    {"Category [Other]", "Other", {"zoomIn", "zoomOut", "zoomActualSize", "magnifierLock"}},
    {"Category [GeometryPainter]",
     "GeometryPainter",
     {"moveLeft", "moveRight", "moveUp", "moveDown", "selectPrevious", "selectNext",
      "deleteSelected", "displayNone", "displaySelected", "displayAll"}},
    {"Category [CropWindow]", "CropWindow", {"moveLeft", "moveRight", "moveUp", "moveDown"}},
};

QString tr(const char* text) { return QCoreApplication::translate("HDRShortcutWindow", text); }

QString rowKey(const QString& group, const QString& action)
{
    if (group == QStringLiteral("Menu") && action == QStringLiteral("newProjectAct"))
        return QStringLiteral("[Menu]newprojectact");
    return QLatin1Char('[') + group + QLatin1Char(']') + action;
}

void replaceAll(QString& text, const QString& from, const QString& to)
{
    text.replace(from, to, Qt::CaseInsensitive);
}

}  // namespace

HDRShortcutWindow::HDRShortcutWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Shortcut Window Title"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = pageSize(screen ? screen->size() : QSize(1024, 768));

    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setReadOnly(true);
    m_pBrowser->setFixedSize(size);
    m_pBrowser->setOpenLinks(false);
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(m_pBrowser);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_pBrowserButton =
        makeDialogButton(tr("im Browser öffnen"), tr("Tooltip im Browser öffnen"), 126, 34, this);
    buttons->addWidget(m_pBrowserButton, 0, Qt::AlignBottom | Qt::AlignLeft);
    m_pCloseButton =
        makeDialogButton(tr("Schließen"), tr("Shortcut Window verlassen"), 126, 34, this);
    buttons->addWidget(m_pCloseButton, 0, Qt::AlignBottom | Qt::AlignRight);
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRShortcutWindow::browserClicked);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRShortcutWindow::confirmClicked);
}

QSize HDRShortcutWindow::pageSize(const QSize& screen)
{
    double f = 0.7;
    int width = int(screen.width() * f);
    int height = int(screen.width() * f * 0.5);
    while (height >= screen.height() && f - 0.05 > 0.05) {
        f -= 0.05;
        width = int(screen.width() * f);
        height = int(screen.width() * f * 0.5);
    }
    return QSize(width, height);
}

QString HDRShortcutWindow::keyText(const QKeySequence& sequence)
{
    QString text = sequence.toString(QKeySequence::PortableText);
    const char* const plain[][2] = {
        {"Ctrl+", "Ctrl "},   {"Shift+", "Shift "},  {"Alt+", "Alt "}, {"Cmd+", "Cmd "},
        {"PgUp", "KEY_PgU"},  {"PgDown", "KEY_PgD"}, {"Up", "KEY_Up"}, {"Down", "KEY_Down"},
        {"Left", "KEY_Left"}, {"Right", "KEY_Right"}};
    for (const auto& pair : plain)
        replaceAll(text, QLatin1String(pair[0]), QLatin1String(pair[1]));
    for (const char* key : {"KEY_PgU", "KEY_PgD", "KEY_Up", "KEY_Down", "KEY_Left", "KEY_Right"})
        replaceAll(text, QLatin1String(key), tr(key));
    const char* const named[][2] = {
        {"Shift", "KEY_Shift"}, {"Alt", "KEY_Alt"},     {"Ctrl", "KEY_Ctrl"}, {"Del", "KEY_Del"},
        {"Space", "KEY_Space"}, {"Enter", "KEY_Enter"}, {"Home", "KEY_Home"}, {"End", "KEY_End"}};
    for (const auto& pair : named)
        replaceAll(text, QLatin1String(pair[0]), tr(pair[1]));
    return text;
}

QString HDRShortcutWindow::htmlFilePath()
{
    return userSettingsPath() + QStringLiteral("shortcuts.html");
}

void HDRShortcutWindow::buildShortcutHtml(const CShortcutSettings* reader)
{
    m_sPage.clear();
    if (!reader)
        return;
    m_sPage += QStringLiteral("<center><p><font size=6><b>") + tr("Shortcut Title") +
               QStringLiteral("</b></font></p></center>");
    m_sPage += QStringLiteral("<center><p><font size=5>") + programDisplayName() +
               QStringLiteral(" - ") + Program::versionText() +
               QStringLiteral("</font></p></center>");
    for (const SCategory& category : kCategories) {
        m_sPage += QStringLiteral("<br><center><p><font size=6><u>") + tr(category.key) +
                   QStringLiteral("</u></font></p></center>");
        const QString group = QLatin1String(category.group);
        for (const char* action : category.actions) {
            const QString key = rowKey(group, QLatin1String(action));
            appendShortcutRow(group, QLatin1String(action), tr(key.toUtf8().constData()), reader);
        }
    }
    m_sPage += QStringLiteral("<br>");
    m_pBrowser->setHtml(m_sPage);
}

void HDRShortcutWindow::appendShortcutRow(const QString& group, const QString& action,
                                          const QString& label, const CShortcutSettings* reader)
{
    const int count = reader->sequenceCount(group, action);
    if (count == 0)
        return;
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << keyText(reader->sequenceAt(group, action, i));
    m_sPage += QStringLiteral("<center><p><font size=5>") + label +
               QStringLiteral("</font><br><font size=4><b>") + keys.join(QStringLiteral(", ")) +
               QStringLiteral("</b></font></p></center>");
}

void HDRShortcutWindow::browserClicked()
{
    const QString path = htmlFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(
        (QStringLiteral("<font face=Arial,Verdana>") + m_sPage + QLatin1Char('\n')).toUtf8());
    if (!file.commit())
        return;
    openExternalUrl(QUrl::fromLocalFile(path));
}

void HDRShortcutWindow::confirmClicked() { close(); }

void HDRShortcutWindow::done(int result) { HDRInfoDialog::done(result); }
