// The main window with its protected members open to the tests, and a
// capture of standard output.
#pragma once

#include "mainwindow/HDRMainWindow.h"

#include <iostream>
#include <sstream>

// Opens the protected members the tests look at.
class CTestMainWindow : public HDRMainWindow
{
public:
    CTestMainWindow(const QString& arguments = QString())
        : HDRMainWindow(-2, arguments, QStringLiteral("test platform"))
    {
    }
    using HDRMainWindow::m_slOrvikNames;
    using HDRMainWindow::orvikComboBox;
    using HDRMainWindow::sendResultImageToAct;
    using HDRMainWindow::toolBar;
    using HDRMainWindow::toolBarImage;
    using HDRMainWindow::exitAct;
    using HDRMainWindow::frameColorAct;
    using HDRMainWindow::printResultImageAct;
    using HDRMainWindow::m_pOptionsWindow;
    using HDRMainWindow::saveProjectAct;
    using HDRMainWindow::showFullscreenAct;
    using HDRMainWindow::newProjectAct;
    using HDRMainWindow::helpAct;
    using HDRMainWindow::zoomInShortcut;
    using HDRMainWindow::zoomOutShortcut;
    using HDRMainWindow::zoomActualSizeShortcut;
    using HDRMainWindow::magnifierLockShortcut;
    using HDRMainWindow::m_pPostProcessingDockWidget;
};

// Standard output while the object lives.
class CCapturedOutput
{
public:
    CCapturedOutput() : m_pOld(std::cout.rdbuf(m_Stream.rdbuf())) {}
    ~CCapturedOutput() { std::cout.rdbuf(m_pOld); }
    std::string text() const { return m_Stream.str(); }

private:
    std::ostringstream m_Stream;
    std::streambuf* m_pOld;
};

