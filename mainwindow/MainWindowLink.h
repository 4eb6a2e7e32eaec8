// The widget library's view of the main window: the info-window toggle, the
// information dock's text and the preview's sub-caption. Installed for the
// window's whole life.
#pragma once

#include "GUI/MainWindowLink.h"

class HDRMainWindow;

class CMainWindowLink : public IMainWindowLink {
public:
    explicit CMainWindowLink(HDRMainWindow* window);
    ~CMainWindowLink() override;

    QWidget* mainWidget() override;
    bool isInfoWindowChecked() const override;
    void setInfoWindowChecked(bool checked) override;
    QString infoDockHelpHtml() const override;
    void setInfoDockHtml(const QString& html) override;
    void hideInfoDock() override;
    void setPreviewSubCaption(const QString& text) override;

private:
    HDRMainWindow* m_pWindow;
};
