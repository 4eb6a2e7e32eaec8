/*
 * Runs the benchmark frame by frame in the GUI thread. showEvent resets the clock, the totals and
 * the view's shift, draws one frame and starts a timer whose ticks call calcView. Each frame
 * copies a kSide-wide window of the test image into a 16-bit RGB work buffer and runs the phase's
 * kernels on it in place. It then draws the result into the label, moves the window, counts the
 * frame time into its phase and rebuilds the report. CEngineFrameSettings holds the engine values
 * a frame changes for the scope of calcView.
 */
#include "HDRBenchmarkWindow.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Clock.h"
#include "GUI/FittingSize.h"
#include "app/SessionState.h"
#include "engine/MP_Core.h"
#include "engine/MP_State.h"
#include "engine/analysis/views/MP_Overlays.h"
#include "engine/opencl/OpenCLManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <new>

// The test image, the dial and the stars, made at build time.
static void initBenchmarkResources() { Q_INIT_RESOURCE(mpbenchmark); }

namespace {

// Side in pixels of the square work and view images and of the label; the report browser shares
// the height.
constexpr int kSide = 512;

// The engine values a frame changes, put back after it.
class CEngineFrameSettings
{
public:
    // The initialiser list reads the current engine values before the body sets the frame's
    // values, so the destructor puts back what was in force before the frame.
    CEngineFrameSettings()
        : m_fUnitKernel(MP_GetUnitKernelMultiplier())
        , m_fLoopstep(MP_GetLoopstepMultiplier())
        , m_fExponent(MP_GetKernelExponent())
        , m_iTMVariant(MP_GetTMVariant())
        , m_iTimingLog(MP_GetTimingLog())
    {
        MP_SetUnitKernelMultiplier(0.25f);
        MP_SetLoopstepMultiplier(0.45f);
        MP_SetKernelExponent(3.5f);
        MP_SetTimingLog(0);
        MP_SetTMVariant(0);
    }
    // Runs when calcView leaves its scope, on the early return as well as at the end.
    ~CEngineFrameSettings()
    {
        MP_SetUnitKernelMultiplier(m_fUnitKernel);
        MP_SetLoopstepMultiplier(m_fLoopstep);
        MP_SetKernelExponent(m_fExponent);
        MP_SetTMVariant(m_iTMVariant);
        MP_SetTimingLog(m_iTimingLog);
    }

private:
    float m_fUnitKernel;
    float m_fLoopstep;
    float m_fExponent;
    int32_t m_iTMVariant;
    int32_t m_iTimingLog;
};

template <typename T>
std::unique_ptr<T[]> allocate(size_t count)
{
    // nothrow new yields null instead of throwing when the buffer cannot be had; calcView then
    // skips the frame and only rebuilds the report.
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

}  // namespace

benchmarkQLabel::benchmarkQLabel(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(false);
    initBenchmarkResources();
    m_Dial.load(QStringLiteral(":/images/Tacho.png"));
}

void benchmarkQLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source replaces the label's pixels with the stretched frame; SourceOver then blends the dial
    // and the needle over it by their alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPixmap current = pixmap();
    if (!current.isNull())
        painter.drawPixmap(rect(), current);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(4, 4, m_Dial);

    m_fTargetAngle = Benchmark::needleTargetAngle(m_fFrameTimeMs);
    // Each paint closes 7.5% of the gap to the target: from -120 towards 0 the needle goes to
    // -111, then to about -102.7.
    m_fNeedleAngle += (m_fTargetAngle - m_fNeedleAngle) * 0.075f;

    // Moves the origin to the dial's centre (the dial is drawn at 4,4), so the needle polygon, tip
    // up at 0°, turns about it.
    painter.translate(m_Dial.width() / 2 + 4, m_Dial.height() / 2 + 4);
    painter.rotate(m_fNeedleAngle);
    painter.setPen(QPen(QColor(16, 16, 16), 1, Qt::SolidLine));
    painter.setBrush(Benchmark::needleColour(m_fNeedleAngle));
    const QPolygonF needle({QPointF(0, -26), QPointF(-5, 10), QPointF(0, 5), QPointF(5, 10)});
    painter.drawPolygon(needle, Qt::OddEvenFill);
}

HDRBenchmarkWindow::HDRBenchmarkWindow(QWidget* parent)
    : HDRInfoDialog(parent)
    , m_dStartCounter(GUI::nowMs())
    , m_sOsName(QSysInfo::prettyProductName())
{
    setWindowTitle(tr("Benchmark Window Title"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    m_pBenchmarkLabel = new benchmarkQLabel(this);
    m_pBenchmarkLabel->setScaledContents(true);
    m_pBenchmarkLabel->setFixedSize(kSide, kSide);
    row->addWidget(m_pBenchmarkLabel);
    m_pReportBrowser = new _QTextBrowser(this);
    m_pReportBrowser->setReadOnly(true);
    m_pReportBrowser->setFixedSize(400, kSide);
    m_pReportBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pReportBrowser->setOpenExternalLinks(true);
    row->addWidget(m_pReportBrowser);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_pExitButton = new QPushButton(tr("Benchmark Exit"), this);
    buttons->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    GUI::setFittingFixedSize(m_pExitButton, 76, 34);
    m_pExitButton->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip BenchnarkWindow verlassen")
                              + QStringLiteral("</p></H4><p></p>"));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBenchmarkWindow::exitClicked);

    // Interleaved 16-bit RGB of 512 × 512 × 3 values, and one 32-bit pixel per view position.
    m_pWorkImage = allocate<unsigned short>(size_t(kSide) * kSide * 3);
    m_pViewImage = allocate<unsigned int>(size_t(kSide) * kSide);
}

HDRBenchmarkWindow::~HDRBenchmarkWindow() = default;

void HDRBenchmarkWindow::showEvent(QShowEvent* event)
{
    // The test image is loaded only once; each show restarts the clock, totals and shift and draws
    // one frame before the timer runs.
    if (m_TestImage.isNull())
        m_TestImage.load(QStringLiteral(":/images/Benchmark1.png"));
    m_dStartCounter = GUI::nowMs();
    m_dElapsedMs = 0.0;
    m_Totals = {};
    m_fImageShift = m_fShiftTarget = 0.0f;
    calcView();
    createReport();
    m_fTimerInterval = 1.0f;
    // Replacing the timer keeps a second show from adding a second timer and connection; with a 1
    // ms interval, frames follow as fast as calcView returns.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRBenchmarkWindow::calcView);
    m_pTimer->start(int(m_fTimerInterval));
    QDialog::showEvent(event);
}

void HDRBenchmarkWindow::done(int result)
{
    // Deleting the timer stops frames once the dialog ends.
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(result);
}

void HDRBenchmarkWindow::exitClicked()
{
    // Puts the needle back at its rest angle, so the next show starts there.
    m_pBenchmarkLabel->m_fTargetAngle = -120.0f;
    m_pBenchmarkLabel->m_fNeedleAngle = -120.0f;
    close();
}

void HDRBenchmarkWindow::SetGeometryToParams(MP_Params* params, qint32 row, float type, float radiusX,
                                             float radiusY, float hardness, float shape, float opacity,
                                             float centreX, float centreY)
{
    // Null params or a row outside 0..MP_MAX_PARAMETER-1 leave params untouched; otherwise the
    // eight values go into the row in argument order, type first and centreY last.
    if (!params || row < 0 || row >= MP_MAX_PARAMETER)
        return;
    const float set[8] = {type, radiusX, radiusY, hardness, shape, opacity, centreX, centreY};
    std::memcpy(params->p[row], set, sizeof(set));
}

void HDRBenchmarkWindow::copyTestImageWindow()
{
    // The shift is truncated to a column, and pixels past the image's right edge become mid-grey
    // as well. 8-bit channels scale by 256, so 255 becomes 65280.
    const int first = int(m_fImageShift);
    for (int y = 0; y < kSide; ++y) {
        unsigned short* out = m_pWorkImage.get() + size_t(y) * kSide * 3;
        for (int x = 0; x < kSide; ++x) {
            // Without a test image the frames run on a uniform input.
            const QRgb c = m_TestImage.valid(first + x, y) ? m_TestImage.pixel(first + x, y) : qRgb(128, 128, 128);
            out[3 * x] = (unsigned short)(qRed(c) * 256);
            out[3 * x + 1] = (unsigned short)(qGreen(c) * 256);
            out[3 * x + 2] = (unsigned short)(qBlue(c) * 256);
        }
    }
}

float HDRBenchmarkWindow::runPhaseKernels(int phase, double e)
{
    // The time covers filling and running every kernel of the phase; input and output are the same
    // buffer, so each kernel works on the previous one's result.
    const double frameStart = GUI::nowMs();
    MP_Params params;
    Benchmark::initFrameParams(&params);
    OpenCLManager* manager = getOpenCLManager();
    for (const Benchmark::SKernelStep& step : Benchmark::phaseKernels(phase)) {
        step.fill(&params, e);
        // A failed kernel leaves the image as it is; the frame goes on.
        manager->executeKernel(step.name, kSide, kSide, m_pWorkImage.get(), m_pWorkImage.get(), 6, 6, &params, -1,
                               0.0f, 0.0f, true, true);
    }
    return float(GUI::nowMs() - frameStart);
}

void HDRBenchmarkWindow::showWorkImage()
{
    const void* record = m_pWorkImage.get();
    MP_UI_DrawBenchmarkView(kSide, kSide, kSide, kSide, kSide, 0, 0, kSide, kSide, &record, m_pViewImage.get());
    // QImage wraps m_pViewImage without copying it, at 4 bytes a pixel; a null pixmap leaves the
    // label's previous frame in place.
    QImage image(reinterpret_cast<uchar*>(m_pViewImage.get()), kSide, kSide, kSide * 4, QImage::Format_RGB32);
    CThreadSafePixmap pixmap(&image);
    if (!pixmap.pixmap.isNull())
        m_pBenchmarkLabel->setPixmap(pixmap.pixmap);
}

void HDRBenchmarkWindow::calcView()
{
    CEngineFrameSettings engine;
    const bool buffers = m_pWorkImage && m_pViewImage;
    if (buffers)
        copyTestImageWindow();
    // Elapsed time is read after the copy, which used the shift the previous frame left; for
    // example, e = 8000 ms falls in phase 2, which runs from 7500 to 15000 ms.
    m_dElapsedMs = GUI::nowMs() - m_dStartCounter;
    const double e = m_dElapsedMs;
    if (buffers) {
        const int phase = Benchmark::phaseAt(e);
        m_fShiftTarget = Benchmark::shiftTarget(phase, e, m_fShiftTarget);
        // In the demonstration the view jumps to the target instead of gliding.
        if (phase == Benchmark::kDemonstration)
            m_fImageShift = m_fShiftTarget;
        const float t = runPhaseKernels(phase, e);
        showWorkImage();
        // The next shift and the phase totals use this frame's kernel time, which also sets the
        // needle's target on the next paint.
        m_fImageShift = Benchmark::nextShift(m_fImageShift, m_fShiftTarget, t);
        Benchmark::countFrame(m_Totals, e, t);
        createReport();
        m_pBenchmarkLabel->m_fFrameTimeMs = t;
        return;
    }
    // Without buffers no frame runs, but the report still follows the elapsed time.
    createReport();
}

void HDRBenchmarkWindow::createReport()
{
    // Rebuilt every frame, so the date, system line and locale are read afresh each time.
    Benchmark::SReportContext context;
    context.programName = QCoreApplication::translate("Program", "VERSION_NAME MIREVAL");
    const QString openCL = getOpenCLManager()->versionString();
    context.systemLine = Benchmark::systemLine(m_sOsName, openCL, int(MP_UI_GetCalcMode()), MP_GetThreadCount());
    context.now = QDateTime::currentDateTime();
    context.locale = CSessionState::instance()->locale();
    context.e = m_dElapsedMs;
    context.totals = m_Totals;
    m_strReport = Benchmark::report(context);
    m_pReportBrowser->setHtml(m_strReport);
}
