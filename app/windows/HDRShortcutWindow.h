// The overview of the keys in force: an HTML page built once from the keys
// the shortcut reader handed out, grouped in four categories, with a button
// that writes the page to "shortcuts.html" and opens it in the browser (or
// says that no program could show it).
#pragma once

#include "GUI/Dialogs.h"

#include <QKeySequence>
#include <QSize>
#include <QString>

class CShortcutSettings;
class QPushButton;
class QTextBrowser;

class HDRShortcutWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRShortcutWindow(QWidget* parent = nullptr);

    // The browser's size for a screen's size: 0.7 of the width (half of that
    // high), made smaller in steps of 0.05 while it would not fit in height.
    static QSize pageSize(const QSize& screen);
    // A key as the page shows it, with the translated key names.
    static QString keyText(const QKeySequence& sequence);
    // "shortcuts.html" in the per-user folder.
    static QString htmlFilePath();

    void buildShortcutHtml(const CShortcutSettings* reader);
    void appendShortcutRow(const QString& group, const QString& action, const QString& label,
                           const CShortcutSettings* reader);
    QString page() const { return m_sPage; }
    QTextBrowser* browser() const { return m_pBrowser; }
    QPushButton* browserButton() const { return m_pBrowserButton; }

public slots:
    void browserClicked();
    void confirmClicked();
    void done(int result) override;

private:
    QTextBrowser* m_pBrowser = nullptr;
    QPushButton* m_pBrowserButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QString m_sPage;
};
