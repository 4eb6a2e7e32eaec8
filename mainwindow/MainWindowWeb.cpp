// The main window's link file, web downloads, news and web pages.
#include "HDRMainWindow.h"

#include "GUI/Clock.h"
#include "GUI/Dialogs.h"
#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "app/UrlOpener.h"
#include "app/windows/HDRWelcomeWindow.h"
#include "engine/MP_State.h"
#include "web/CWebDownloads.h"
#include "web/WebTexts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

#include <iostream>

namespace {

// A grey background and minimum button sizes for the notice boxes opened by the web host.
const char* const kNoticeSheet =
    "QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}";

// Connects the web downloads to the main window. It keeps the addresses of the window's logo
// button and welcome window pointers, not their values, so each call sees whatever those pointers
// hold at that moment, including null.
class CMainWindowWebHost : public IWebHost
{
public:
    CMainWindowWebHost(HDRMainWindow* window, QPushButton* const* logo, HDRWelcomeWindow* const* welcome)
        : m_pWindow(window), m_ppLogo(logo), m_ppWelcome(welcome)
    {
    }
    QString settingsPath() const override { return m_pWindow->settingsPath(); }
    QString locale() const override { return CSessionState::instance()->m_sLocale; }
    // True only when the welcome window exists, has its "show always" box, and that box is
    // checked.
    bool welcomeShownAlways() const override
    {
        return *m_ppWelcome && (*m_ppWelcome)->showAlwaysBox() && (*m_ppWelcome)->showAlwaysBox()->isChecked();
    }
    void setNewsIcon(bool news) override
    {
        // Without a logo button, the news state is not shown.
        if (*m_ppLogo)
            (*m_ppLogo)->setIcon(QIcon::fromTheme(news ? QStringLiteral("VarnholtNews") : QStringLiteral("Varnholt")));
    }
    void showInformation(const QString& title, const QString& text, bool rich) override
    {
        HDRMessageBox box(m_pWindow, QMessageBox::Information, title, text, QString(),
                          QCoreApplication::translate("HDRMainWindow", "Ok"));
        box.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
        box.setStyleSheet(QLatin1String(kNoticeSheet));
        // The box runs modally, so the call returns only after the user closes it.
        box.exec();
    }
    double nowMs() const override { return GUI::nowMs(); }

private:
    HDRMainWindow* m_pWindow;
    QPushButton* const* m_ppLogo;
    HDRWelcomeWindow* const* m_ppWelcome;
};

// Opens the translated page address; nothing (a log line) for an address
// that is empty or not https.
void openWebPage(const char* templateKey, const char* placeholder, const QString& code)
{
    const QString address = webPageAddress(QCoreApplication::translate("HDRMainWindow", templateKey),
                                           QLatin1String(placeholder), code);
    if (address.isEmpty()) {
        std::cout << "No web page address for " << templateKey << std::endl;
        return;
    }
    openExternalUrl(QUrl(address));
}

// The translated code replaces the CODE_HOMEPAGEURL placeholder in the homepage template.
QString homepageCode() { return QCoreApplication::translate("HDRMainWindow", "HomepageURL MIREVAL NORMAL"); }

// The home page's address from the translated template; empty when this
// language's translation holds none.
QString homepageAddress()
{
    return webPageAddress(QCoreApplication::translate("HDRMainWindow", "Homepage URL"),
                          QStringLiteral("CODE_HOMEPAGEURL"), homepageCode());
}

}  // namespace

// The caption and download base come from the program folder's link settings. The web host is
// created before the downloads object because that object receives its raw pointer. The downloads
// object is parented to the window.
void HDRMainWindow::LoadAllLinkIniInformation()
{
    const SLinkSettings link = readLinkSettings(Program::programFolderPath());
    m_sCaptionText = link.caption;
    m_pWebHost = std::make_unique<CMainWindowWebHost>(this, &logoButton, &m_pWelcomeWindow);
    m_pWebDownloads = new CWebDownloads(m_pWebHost.get(), link.downloadBase, this);
}

void HDRMainWindow::startDownload(const char* which)
{
    // The start stamp is handed over before each start, so every download uses the window's
    // current value.
    m_pWebDownloads->setStartStamp(m_dDownloadStart);
    m_pWebDownloads->start(QLatin1String(which));
}

void HDRMainWindow::varnholtLogo()
{
    // Without news, the logo opens the homepage. Otherwise the news is shown as plain text in a
    // notice box.
    const QString news = m_pWebDownloads->newsText();
    if (news.isEmpty()) {
        openWebPage(QT_TRANSLATE_NOOP("HDRMainWindow", "Homepage URL"), "CODE_HOMEPAGEURL",
                    homepageCode());
        return;
    }
    m_pWebHost->showInformation(tr("Neuigkeiten"), news, false);
}

QString HDRMainWindow::homepageUnavailableReason() const
{
    // An empty reason means the homepage can be opened.
    if (!homepageAddress().isEmpty())
        return QString();
    return tr("Für diese Programmversion ist keine Adresse der Homepage hinterlegt.");
}

// Without an address the entry stays in its menu, greyed, and its tool tip
// says why, rather than doing nothing when chosen.
void HDRMainWindow::offerHomepage()
{
    const QString reason = homepageUnavailableReason();
    homepageAct->setEnabled(reason.isEmpty());
    homepageAct->setToolTip(reason);
    infoMenu->setToolTipsVisible(true);
}

void HDRMainWindow::homepage()
{
    // The use is counted even when the address turns out empty and only a log line follows.
    countUse("m_iHomepageOpened");
    openWebPage(QT_TRANSLATE_NOOP("HDRMainWindow", "Homepage URL"), "CODE_HOMEPAGEURL",
                homepageCode());
}

void HDRMainWindow::orderpage()
{
    // The order page substitutes an empty code for its placeholder.
    openWebPage(QT_TRANSLATE_NOOP("HDRMainWindow", "Orderpage URL"), "CODE_ORDERPAGEURL",
                QString());
}

void HDRMainWindow::updatePage()
{
    countUse("m_iUpdatepageOpened");
    openWebPage(QT_TRANSLATE_NOOP("HDRMainWindow", "UpdatePage URL"), "CODE_UPDATEPAGEURL",
                QCoreApplication::translate("HDRMainWindow", "UpdatepageURL MIREVAL NORMAL"));
}

void HDRMainWindow::buildStartPageHtml()
{
    // The start page is built for the engine's background colour.
    m_sStartPageHtml = ::startPageHtml(uint32_t(MP_GetBackgroundColor()));
}

void HDRMainWindow::showWelcomeWindow()
{
    // The flag makes the welcome window appear at most once per main window. It opens non-modal so
    // the main window stays usable.
    if (m_bWelcomeShown)
        return;
    m_bWelcomeShown = true;
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->show();
}
