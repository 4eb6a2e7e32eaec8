// The main window's side of the HDR operator dock: styles, usage counters,
// questions and closing. Owned by the main window (a child object); it
// installs itself and leaves when destroyed.
#pragma once

#include "postprocessing/operators/OperatorDockHost.h"

#include <QObject>

class HDRMainWindow;

class CMainWindowOperatorDockHost : public QObject, public IOperatorDockHost
{
public:
    explicit CMainWindowOperatorDockHost(HDRMainWindow* window);
    ~CMainWindowOperatorDockHost() override;

    void syncDeghostFromOperatorDock() override;
    SRawDeghostState rawDeghostState() const override;
    void recalculateDeghosting(bool merge) override;
    void clearDeghosting(bool merge) override;
    void updateOperatorWithProgress() override;
    void saveDepthMap() override;
    const uint16_t* seriesImage(int* width, int* height) override;
    bool seriesDynamicRange(float* ratio) const override;
    bool previewModeButtonShown() const override;
    void togglePreviewMode() override;
    void exportToHostApplication() override;
    void closeMainWindow() override;
    void countUsage(const QString& counter) override;
    void setGreenButtonStyle(QPushButton* button) override;
    void setRedButtonStyle(QPushButton* button) override;
    QString expandStyleSheet(const QString& sheet) const override;
    bool ask(QWidget* parent, const QString& title, const QString& text) override;

private:
    HDRMainWindow* m_pWindow;
};
