/*
 * Holds the installed main-window link in one file-local pointer.
 */
#include "MainWindowLink.h"

namespace {
IMainWindowLink* g_link = nullptr;
}

IMainWindowLink* mainWindowLink() { return g_link; }
void setMainWindowLink(IMainWindowLink* link) { g_link = link; }
