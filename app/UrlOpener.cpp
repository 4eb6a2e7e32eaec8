#include "UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpenHook g_urlOpenHook = nullptr;
}

void setUrlOpenHook(UrlOpenHook hook) { g_urlOpenHook = hook; }

void openExternalUrl(const QUrl& url)
{
    if (g_urlOpenHook)
        g_urlOpenHook(url);
    else
        QDesktopServices::openUrl(url);
}

bool isWebUrl(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}
