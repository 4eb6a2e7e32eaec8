/*
 * Holds the current main window pointer, which is only stored here and never deleted.
 */
#include "MainWindowHost.h"

namespace {
IMainWindow* g_pMainWindow = nullptr;
}

IMainWindow* currentMainWindow() { return g_pMainWindow; }
void setCurrentMainWindow(IMainWindow* window) { g_pMainWindow = window; }
