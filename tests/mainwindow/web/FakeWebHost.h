// A stand-in for the main window behind the web downloads: its settings
// folder and language, and a record of what it was asked to show.
#pragma once

#include "mainwindow/web/CWebDownloads.h"

#include "GUI/Clock.h"

#include <QList>
#include <QStringList>

class CFakeWebHost : public IWebHost {
public:
    QString settingsPath() const override { return m_sSettings; }
    QString locale() const override { return m_sLocale; }
    bool welcomeShownAlways() const override { return m_bAlways; }
    void setNewsIcon(bool news) override { m_icons.append(news); }
    void showInformation(const QString& title, const QString& text, bool rich) override
    {
        m_boxes.append(title + "|" + text);
        m_bRich = rich;
    }
    double nowMs() const override { return GUI::nowMs(); }

    QString m_sSettings;
    QString m_sLocale = "de_DE";
    bool m_bAlways = false;
    QList<bool> m_icons;
    QStringList m_boxes;
    bool m_bRich = false;
};
