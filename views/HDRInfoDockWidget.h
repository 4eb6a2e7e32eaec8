// A dock showing one HTML text in a read-only browser: the program's
// information dock (help texts of the active dock) and the start dock. Links
// go to the desktop's web browser.
#pragma once

#include "GUI/Dialogs.h"

class QTextBrowser;

class HDRInfoDockWidget : public HDRDockWidget {
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setHtml(const QString& html);
    QString html() const { return m_sHtml; }
    // The browser's document as HTML.
    QString helpHtml() const;
    void setCentered(bool centered) { m_bCentered = centered; }
    void setSizeFixed(bool on);
    // Kept for a window that shows its own text and gives the old one back.
    QString savedHtml() const { return m_sSavedHtml; }
    void setSavedHtml(const QString& html) { m_sSavedHtml = html; }

    QTextBrowser* browser() const { return m_pBrowser; }
    QSize sizeHint() const override { return QSize(1, 1); }
    void helpText(QString& text) override { text.clear(); }

signals:
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void centreAndHideScrollBars();
    void applySizeRules();
    void openLink(const QUrl& url);

    QString m_sHtml;
    QString m_sSavedHtml;
    QTextBrowser* m_pBrowser = nullptr;
    bool m_bSizeFixed = false;
    bool m_bCentered = false;
};
