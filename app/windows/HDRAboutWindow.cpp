/*
 * Builds the information dialog as a column of three fixed-width, read-only HTML boxes for
 * version, credits and licence, followed by an OK button that closes it. The version box uses
 * versionText with the home page of the current main window.
 */
#include "HDRAboutWindow.h"

#include "WindowHelpers.h"

#include "app/MainWindowHost.h"
#include "app/ProgramInfo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString homepage()
{
    const IMainWindow* window = currentMainWindow();
    // With no current main window the address is empty.
    return window ? window->homepageUrl() : QString();
}

}  // namespace

HDRAboutWindow::HDRAboutWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    initAppResources();
    setWindowIcon(QIcon::fromTheme(QStringLiteral("About")));
    setWindowTitle(tr("Über Mireval"));
    m_pColumn = new QVBoxLayout;
    m_pColumn->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(m_pColumn);
    m_pBrowsers[0] = addBox(tr("About Groupbox Version"), 80, versionText(homepage()));
    m_pBrowsers[1] = addBox(tr("About Groupbox Credits"), 120, tr("About credits Liste"));
    m_pBrowsers[2] = addBox(tr("About Groupbox License"), 80, tr("About License Liste"));

    auto* buttons = new QHBoxLayout;
    m_pColumn->addLayout(buttons);
    m_pOkButton = makeDialogButton(tr("OK"), tr("About verlassen"), 76, 34, this);
    buttons->addWidget(m_pOkButton, 0, Qt::AlignBottom | Qt::AlignRight);
    connect(m_pOkButton, &QPushButton::clicked, this, &HDRAboutWindow::confirmClicked);
}

QString HDRAboutWindow::versionText(const QString& homepageUrl)
{
    QString text = tr("MIREVAL About copyright text & links");
    // An empty address simply removes the placeholder.
    text.replace(QStringLiteral("CODE_HOMEPAGEURL"), homepageUrl, Qt::CaseInsensitive);
    return QStringLiteral("<H4>") + programDisplayName() + QStringLiteral(" - ") +
           Program::versionText() + QStringLiteral(" - ") + text;
}

_QTextBrowser* HDRAboutWindow::addBox(const QString& title, int height, const QString& text)
{
    auto* box = new QGroupBox(title, this);
    // The fixed width keeps the three boxes equally wide in the centred column.
    box->setFixedWidth(500);
    auto* layout = new QVBoxLayout(box);
    auto* browser = new _QTextBrowser(box);
    browser->setReadOnly(true);
    // Links open with the desktop's handler instead of inside the box.
    browser->setOpenExternalLinks(true);
    browser->setFixedHeight(height);
    browser->setHtml(text);
    layout->addWidget(browser);
    // Boxes stack in call order, which is also the order of browser(0) to browser(2).
    m_pColumn->addWidget(box);
    return browser;
}

void HDRAboutWindow::confirmClicked() { close(); }

// Forwards unchanged to the base dialog.
void HDRAboutWindow::done(int result) { HDRInfoDialog::done(result); }
