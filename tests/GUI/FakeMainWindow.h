// A stand-in for the main window's link, recording what the widgets ask.
#pragma once

#include "GUI/MainWindowLink.h"

#include <QWidget>

namespace GuiTest {

// Answers each link query from its public fields and counts each call, so a test can set the
// answers and then check what a widget asked.
struct FakeMainWindow : IMainWindowLink
{
    QWidget widget;
    bool infoChecked = false;
    int setInfoCalls = 0;
    QString infoHtml = "<p>help</p>";
    QString lastHtmlSet;
    int htmlSetCalls = 0;
    int hideCalls = 0;
    QString subCaption;

    // Becomes the global link for its lifetime and clears it on destruction, so two instances must
    // not overlap.
    FakeMainWindow() { setMainWindowLink(this); }
    ~FakeMainWindow() override { setMainWindowLink(nullptr); }

    QWidget* mainWidget() override { return &widget; }
    bool isInfoWindowChecked() const override { return infoChecked; }
    // Both stores the state that isInfoWindowChecked then returns and counts the call.
    void setInfoWindowChecked(bool checked) override
    {
        infoChecked = checked;
        ++setInfoCalls;
    }
    QString infoDockHelpHtml() const override { return infoHtml; }
    void setInfoDockHtml(const QString& html) override
    {
        lastHtmlSet = html;
        ++htmlSetCalls;
    }
    // Only counted; nothing is hidden.
    void hideInfoDock() override { ++hideCalls; }
    void setPreviewSubCaption(const QString& text) override { subCaption = text; }
};

}  // namespace GuiTest
