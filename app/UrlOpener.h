// Opens addresses and files with the desktop's default handler. Tests install
// a function that receives the address instead.
#pragma once

#include <QUrl>

using UrlOpenHook = void (*)(const QUrl& url);
void setUrlOpenHook(UrlOpenHook hook);
// A hook that also answers whether a program took the address.
using UrlOpenResultHook = bool (*)(const QUrl& url);
void setUrlOpenResultHook(UrlOpenResultHook hook);

// Hands the address to the desktop (or to the installed hook); false when no
// program took it.
bool openExternalUrl(const QUrl& url);
// True for http and https addresses with a host.
bool isWebUrl(const QUrl& url);
