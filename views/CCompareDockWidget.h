// The compare dock: a before and an after picture of the current image in
// one view, split by a line the user drags (vertical, horizontal or one of
// the diagonals, sides swappable), and a luminance bar whose two thresholds
// choose the zone hatched in the view.
#pragma once

#include <QDockWidget>

class CCompareLabel;
class CLuminanceLabel;
class QButtonGroup;
class QPushButton;

class CCompareDockWidget : public QDockWidget {
    Q_OBJECT
public:
    explicit CCompareDockWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void Reset();
    bool UpdateIfVisible();
    void updateDockSize(bool adjust);

    CCompareLabel* view() const { return m_pView; }
    CLuminanceLabel* luminanceBar() const { return m_pLuminanceBar; }
    QPushButton* orientationButton(int id) const { return m_pOrientation[id]; }
    QPushButton* flipButton() const { return m_pFlipButton; }
    QPushButton* luminanceToggle() const { return m_pLuminanceToggle; }
    QPushButton* luminanceModeButton() const { return m_pLuminanceMode; }
    bool isFlipped() const { return m_bFlip; }
    int luminanceModeIndex() const { return m_iLuminanceMode; }

signals:
    void SigClosed();

public slots:
    void OnUpdate();
    void OnOrientationChanged(int id);
    void OnFlipSide(bool on);
    void OnGreyEnable(bool on);
    void OnLuminanceEnable(bool on);
    void OnLuminanceMode();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* smallButton(const QString& icon, const char* toolTip, bool checkable);
    void buildOrientationRow(class QVBoxLayout* layout);
    void buildLuminanceRow(class QVBoxLayout* layout);
    void setOrientationIcons();
    void setModeIcon();
    void composeView(int zoneMode);

    bool m_bFlip = false;
    bool m_bLuminanceCompare = false;
    bool m_bGrey = false;
    int m_iLuminanceMode = 0;
    QString m_sBaseTitle;
    CCompareLabel* m_pView = nullptr;
    QPushButton* m_pOrientation[4] = {};
    QPushButton* m_pFlipButton = nullptr;
    QPushButton* m_pLuminanceToggle = nullptr;
    QPushButton* m_pLuminanceMode = nullptr;
    CLuminanceLabel* m_pLuminanceBar = nullptr;
    QButtonGroup* m_pGroup = nullptr;
};
