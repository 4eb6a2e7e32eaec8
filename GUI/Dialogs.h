// Base windows and dialogs: the modal tool dialog with its outcome, the
// fixed-size info dialog with its optional help area, the question and input
// boxes, the dock base and a text browser without context menus.
#pragma once

#include <QDialog>
#include <QDockWidget>
#include <QInputDialog>
#include <QMessageBox>
#include <QTextBrowser>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

enum EDialogResult
{
    eACCEPTED = 0,
    eREJECTED = 1,
    eCONTROLLED_CLOSED = 2,
};

namespace GUI {

class CDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    EDialogResult Show();
    void CloseControlled();
    bool isControlledClose() const { return m_bControlledClose; }

private:
    bool m_bControlledClose = false;
};

}  // namespace GUI

// A text browser without context menus.
class _QTextBrowser : public QTextBrowser
{
public:
    explicit _QTextBrowser(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class HDRInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HDRInfoDialog(QWidget* parent = nullptr);

    void addInfoArea();
    QHBoxLayout* mainLayout() const { return m_pMainLayout; }
    QPushButton* helpButton() const { return m_pHelpButton; }
    _QTextBrowser* helpBrowser() const { return m_pHelpBrowser; }

signals:
    void showInfo(bool show);

public slots:
    void done(int result) override;
    void infoButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_pMainLayout = nullptr;
    QVBoxLayout* m_pInfoLayout = nullptr;
    QPushButton* m_pHelpButton = nullptr;
    _QTextBrowser* m_pHelpBrowser = nullptr;
};

// The program's message box: its icon from the style (the program's icon
// theme supplies the four at the style's size), one or two buttons, and at
// least as wide as the window manager needs to write its whole title. A box
// with a rich text (lists of add-ons, of imported presets) shows it whole and
// may be made larger.
class HDRMessageBox : public QMessageBox
{
public:
    HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                  const QString& acceptText, const QString& rejectText);

    void setAcceptDefault();
    bool isAccepted() const;
    QPushButton* acceptButton() const { return m_pAcceptButton; }
    QPushButton* rejectButton() const { return m_pRejectButton; }
    // The width a title bar needs for the title: the text in the title bar's
    // (bold) font and room for the window's icon and three buttons beside it.
    int titleBarWidth() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool showsRichText() const;
    // The toolkit fixes a box's size each time it lays it out; a rich-text
    // box keeps that size as its least and may grow.
    void allowGrowing();

    QPushButton* m_pAcceptButton = nullptr;
    QPushButton* m_pRejectButton = nullptr;
};

class HDRInputDialog : public QInputDialog
{
public:
    HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                   const QString& okText, const QString& cancelText);
};

class HDRDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    HDRDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~HDRDockWidget() override;

    void setActive(bool active);
    virtual void helpText(QString& text) = 0;

    QWidget* contentWidget() const { return m_pContentWidget; }
    QScrollArea* scrollArea() const { return m_pScrollArea; }
    QVBoxLayout* contentLayout() const { return m_pContentLayout; }
    QVBoxLayout* spareLayout() const { return m_pSpareLayout; }

protected:
    QString m_sTitle;
    QWidget* m_pContentWidget = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QVBoxLayout* m_pContentLayout = nullptr;
    QVBoxLayout* m_pSpareLayout = nullptr;
};

// Places a window over the centre of the main window.
void centerOnMainWindow(QWidget* window, bool center);
