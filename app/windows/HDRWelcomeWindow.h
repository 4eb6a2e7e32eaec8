// The start page given by the main window, with the "show always" switch
// kept in "welcome.ini" (a file that cannot be written stays as it was and is
// named by fileNotWritten, for the main window to tell the user). Links open in the system's browser, https only; the
// page's own resources (pictures, style files) are not loaded.
#pragma once

#include "GUI/Dialogs.h"

class QCheckBox;
class QPushButton;

// A read-only browser that fetches nothing the page refers to.
class CPlainTextBrowser : public _QTextBrowser {
public:
    explicit CPlainTextBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

class HDRWelcomeWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    HDRWelcomeWindow(const QString& page, const QString& settingsFolder, QWidget* parent = nullptr);

    void setShowAlways();
    QCheckBox* showAlwaysBox() const { return m_pShowAlwaysBox; }
    CPlainTextBrowser* browser() const { return m_pBrowser; }
    QString welcomeIniPath() const { return m_sSettingsFolder + QStringLiteral("welcome.ini"); }

signals:
    void fileNotWritten(const QString& path);

public slots:
    void showAlwaysClicked();
    void confirmClicked();
    void done(int result) override;

private slots:
    void linkClicked(const QUrl& url);

private:
    void readShowAlways();
    void storeShowAlways();

    QString m_sPage;
    QString m_sSettingsFolder;
    CPlainTextBrowser* m_pBrowser = nullptr;
    QCheckBox* m_pShowAlwaysBox = nullptr;
    QPushButton* m_pCloseButton = nullptr;
};
