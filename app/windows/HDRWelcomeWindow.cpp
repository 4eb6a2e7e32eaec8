/*
 * A start window that shows HTML supplied by the caller in a browser that loads no resources and
 * follows no links by itself. A clicked link reaches linkClicked, which passes only https web URLs
 * on to the system browser. The "show always" box is read from welcome.ini when the window is
 * built. It is written back on each click and on setShowAlways, and a failed write emits
 * fileNotWritten with the file's path.
 */
#include "HDRWelcomeWindow.h"

#include "WindowHelpers.h"

#include "app/FileWrites.h"
#include "app/UrlOpener.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <iostream>

CPlainTextBrowser::CPlainTextBrowser(QWidget* parent) : _QTextBrowser(parent)
{
    setReadOnly(true);
    // Links do not navigate inside the browser; anchorClicked still fires and is handled by
    // linkClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Every resource request gets an empty QVariant, so images and style sheets referred to by the
// page stay unloaded.
QVariant CPlainTextBrowser::loadResource(int, const QUrl&) { return QVariant(); }

HDRWelcomeWindow::HDRWelcomeWindow(const QString& page, const QString& settingsFolder,
                                   QWidget* parent)
    : HDRInfoDialog(parent), m_sPage(page), m_sSettingsFolder(settingsFolder)
{
    setWindowTitle(tr("Willkommen"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    m_pBrowser = new CPlainTextBrowser(this);
    m_pBrowser->setHtml(m_sPage);
    m_pBrowser->setFixedSize(640, 670);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &HDRWelcomeWindow::linkClicked);
    column->addWidget(m_pBrowser);

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    m_pShowAlwaysBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAlwaysBox->setToolTip(richToolTip(tr("tooltip Checkbox immer anzeigen")));
    readShowAlways();
    connect(m_pShowAlwaysBox, &QCheckBox::clicked, this, &HDRWelcomeWindow::showAlwaysClicked);
    row->addWidget(m_pShowAlwaysBox);
    m_pCloseButton = makeDialogButton(tr("Schließen"), tr("Welcome verlassen"), 76, 34, this);
    row->addWidget(m_pCloseButton, 0, Qt::AlignBottom | Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRWelcomeWindow::confirmClicked);
}

void HDRWelcomeWindow::readShowAlways()
{
    const QSettings ini(welcomeIniPath(), QSettings::IniFormat);
    // A missing key, as on a first start, means checked, and nothing is written at this point.
    if (!ini.contains(QStringLiteral("ShowAlways"))) {
        m_pShowAlwaysBox->setChecked(true);
        return;
    }
    const bool show = ini.value(QStringLiteral("ShowAlways")).toBool();
    // The stored value is echoed to standard output.
    std::cout << "WelcomeShowAlways " << (show ? 1 : 0) << std::endl;
    m_pShowAlwaysBox->setChecked(show);
}

void HDRWelcomeWindow::storeShowAlways()
{
    const bool show = m_pShowAlwaysBox->isChecked();
    // On failure the window does not report to the user itself; it emits the path for the receiver
    // to handle.
    if (!writeIniFile(
            welcomeIniPath(),
            [show](QSettings& ini) { ini.setValue(QStringLiteral("ShowAlways"), show); },
            MP_IniKeep))
        emit fileNotWritten(welcomeIniPath());
}

void HDRWelcomeWindow::setShowAlways()
{
    // setChecked does not emit clicked, so the value is stored explicitly.
    m_pShowAlwaysBox->setChecked(true);
    storeShowAlways();
}

void HDRWelcomeWindow::showAlwaysClicked() { storeShowAlways(); }

void HDRWelcomeWindow::linkClicked(const QUrl& url)
{
    // Both tests must pass; http, mailto and other schemes are ignored.
    if (url.scheme() == QStringLiteral("https") && isWebUrl(url))
        openExternalUrl(url);
}

void HDRWelcomeWindow::confirmClicked() { close(); }

void HDRWelcomeWindow::done(int result) { HDRInfoDialog::done(result); }
