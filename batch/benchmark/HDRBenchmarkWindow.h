// The benchmark window: runs the fixed kernel script on the test image frame
// after frame for 37.5 s, shows the processed image under a speedometer and a
// report with a speed per phase and, at the end, a score with stars.
#pragma once

#include "BenchmarkScript.h"

#include "GUI/Dialogs.h"

#include <QImage>
#include <QLabel>

#include <memory>

class QPushButton;
class QTimer;
struct MP_Params;

class benchmarkQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit benchmarkQLabel(QWidget* parent = nullptr);

    float m_fFrameTimeMs = 1000.0f;
    QImage m_Dial;
    float m_fTargetAngle = -120.0f;
    float m_fNeedleAngle = -120.0f;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HDRBenchmarkWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget* parent = nullptr);
    ~HDRBenchmarkWindow() override;

    void createReport();
    // The operating-system text of the report's system line.
    void setOsName(const QString& name) { m_sOsName = name; }
    QString osName() const { return m_sOsName; }

    benchmarkQLabel* view() const { return m_pBenchmarkLabel; }
    QTextBrowser* reportBrowser() const { return m_pReportBrowser; }
    QPushButton* exitButton() const { return m_pExitButton; }
    QTimer* frameTimer() const { return m_pTimer; }
    const Benchmark::PhaseTotals& phaseTotals() const { return m_Totals; }
    float imageShift() const { return m_fImageShift; }
    const QString& reportText() const { return m_strReport; }

public slots:
    void calcView();
    void exitClicked();
    void done(int result) override;
    void SetGeometryToParams(MP_Params* params, qint32 row, float type, float radiusX, float radiusY,
                             float hardness, float shape, float opacity, float centreX, float centreY);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copyTestImageWindow();
    float runPhaseKernels(int phase, double e);
    void showWorkImage();

    benchmarkQLabel* m_pBenchmarkLabel = nullptr;
    QTextBrowser* m_pReportBrowser = nullptr;
    QPushButton* m_pExitButton = nullptr;
    std::unique_ptr<unsigned short[]> m_pWorkImage;
    std::unique_ptr<unsigned int[]> m_pViewImage;
    double m_dStartCounter = 0.0;
    double m_dElapsedMs = 0.0;
    QTimer* m_pTimer = nullptr;
    float m_fTimerInterval = 1.0f;
    float m_fImageShift = 0.0f;
    float m_fShiftTarget = 0.0f;
    QImage m_TestImage;
    QString m_strReport;
    Benchmark::PhaseTotals m_Totals{};
    QString m_sOsName;
};
