// The main window's translation context, for code outside the window's class.
#pragma once

#include <QCoreApplication>

struct SMainWindowText {
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)
};
