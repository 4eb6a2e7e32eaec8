// The list of supported RAW cameras: a producer filter above the list, and a
// button that writes the list as "rawformat.html" and opens it in the web
// browser (or says that no program could show it).
#pragma once

#include "GUI/Dialogs.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTextBrowser;
namespace GUI {
class CComboBox;
}

class HDRRawformatWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRRawformatWindow(QWidget* parent = nullptr);

    const QString& html() const { return m_strHtml; }
    const QStringList& cameras() const { return m_Cameras; }
    const QStringList& producers() const { return m_Producers; }
    GUI::CComboBox* producerCombo() const { return m_pProducerCombo; }
    QPushButton* browserButton() const { return m_pBrowserButton; }
    QPushButton* closeButton() const { return m_pCloseButton; }
    QTextBrowser* textBrowser() const { return m_pTextBrowser; }
    QSize browserSize() const { return QSize(m_iBrowserWidth, m_iBrowserHeight); }

    // The text browser's size for a screen: 70 % of its width and half of
    // that as height, less while that would not fit.
    static QSize browserSizeForScreen(const QSize& screen);

public slots:
    void browserClicked();
    void confirmClicked();
    void producerSelected(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildText();

    QLabel* m_pProducerLabel = nullptr;
    GUI::CComboBox* m_pProducerCombo = nullptr;
    QTextBrowser* m_pTextBrowser = nullptr;
    QPushButton* m_pBrowserButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QString m_strHtml;
    int m_iBrowserWidth = 0;
    int m_iBrowserHeight = 0;
    QStringList m_Cameras;
    QStringList m_Producers;
};
