/*
 * Opens addresses through an optional test hook before falling back to the desktop. The result
 * hook takes precedence over the plain one, and a plain hook always counts the address as taken.
 */
#include "UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpenHook g_urlOpenHook = nullptr;
UrlOpenResultHook g_urlOpenResultHook = nullptr;
}

void setUrlOpenHook(UrlOpenHook hook) { g_urlOpenHook = hook; }
void setUrlOpenResultHook(UrlOpenResultHook hook) { g_urlOpenResultHook = hook; }

bool openExternalUrl(const QUrl& url)
{
    if (g_urlOpenResultHook)
        return g_urlOpenResultHook(url);
    if (g_urlOpenHook) {
        g_urlOpenHook(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool isWebUrl(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}
