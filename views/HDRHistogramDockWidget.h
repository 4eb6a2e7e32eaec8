// The histogram dock: five switches for what the histogram shows (luminance,
// red, green, blue, cumulative) above the histogram picture, which the main
// window renders and hands back.
#pragma once

#include "GUI/Dialogs.h"

class QCheckBox;
class _QLabel;

class HDRHistogramDockWidget : public HDRDockWidget {
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString& title, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = {});

    void setHistogramPixmap(const QPixmap& pixmap);
    void helpText(QString& text) override { text.clear(); }

    QCheckBox* luminanceBox() const { return m_pLuminance; }
    QCheckBox* redBox() const { return m_pRed; }
    QCheckBox* greenBox() const { return m_pGreen; }
    QCheckBox* blueBox() const { return m_pBlue; }
    QCheckBox* cumulativeBox() const { return m_pCumulative; }
    _QLabel* histogramLabel() const { return m_pLabel; }

signals:
    void updateHistogram();
    void showHistogram();
    void closeClicked();

public slots:
    void checkBoxToggled() { emit updateHistogram(); }
    void labelClicked() { emit showHistogram(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void fitToContents();

private:
    QCheckBox* m_pLuminance = nullptr;
    QCheckBox* m_pRed = nullptr;
    QCheckBox* m_pGreen = nullptr;
    QCheckBox* m_pBlue = nullptr;
    QCheckBox* m_pCumulative = nullptr;
    _QLabel* m_pLabel = nullptr;
};
