// The program's information window: version with legal notices and links,
// credits and licences, all taken from the translation of the language in
// force.
#pragma once

#include "GUI/Dialogs.h"

class QPushButton;
class QVBoxLayout;

class HDRAboutWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRAboutWindow(QWidget* parent = nullptr);

    // The version box's text with every "CODE_HOMEPAGEURL" (any case)
    // replaced by the home-page address.
    static QString versionText(const QString& homepageUrl);
    _QTextBrowser* browser(int index) const { return m_pBrowsers[index]; }

public slots:
    void confirmClicked();
    void done(int result) override;

private:
    _QTextBrowser* addBox(const QString& title, int height, const QString& text);

    QVBoxLayout* m_pColumn = nullptr;
    _QTextBrowser* m_pBrowsers[3] = {};
    QPushButton* m_pOkButton = nullptr;
};
