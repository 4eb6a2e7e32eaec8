// The image tools' view of the main window: its settings folder, style and
// questions. Installed while the window lives; the series and pictures stay
// empty until the window holds a series.
#pragma once

#include "views/ViewsHost.h"

class HDRMainWindow;

class CMainWindowViewsHost : public IViewsHost
{
public:
    explicit CMainWindowViewsHost(HDRMainWindow* window);
    ~CMainWindowViewsHost() override;

    SHostImage currentImage() override { return SHostImage(); }
    SHostImage seriesPreviewImage() override { return SHostImage(); }
    QSize seriesSize() override { return QSize(); }
    QString settingsPath() override;
    QString openCurveFileDialog() override { return QString(); }
    QString saveCurveFileDialog() override { return QString(); }
    bool safetyPromptsEnabled() override;
    QString expandStyleSheet(const QString& sheet) override;
    bool askQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                     const QString& no) override;
    QPoint cursorPos() override;

private:
    HDRMainWindow* m_pWindow;
};
