#include "HDRBatchExposureWidget.h"

#include "BatchGlobals.h"
#include "BrowserGeometry.h"
#include "IBatchWindowHost.h"
#include "PresetSearch.h"

#include "app/SessionState.h"
#include "model/CExposureBatch.h"
#include "postprocessing/CPostProcessing.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <iostream>

namespace {

constexpr int kThumbnailCount = 15;

const char* const kPreviewStyle =
    "QLabel { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: "
    "#STYLE_BACKGROUND; } QLabel:hover { border-color: #STYLE_MAINCOLOR+1; background: #STYLE_MAINCOLOR-2; }";
const char* const kThumbnailStyle =
    "QLabel { border: 2px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: rgb(%i, %i, "
    "%i); } QLabel:hover { border-color: #STYLE_MAINCOLOR+1;  background: #STYLE_MAINCOLOR-2; } QLabel:disabled { "
    "border-color: #STYLE_BORDERCOLOR+3; }";

bool previewMode() { return CSessionState::instance()->m_bPreviewMode; }

void setStyleSheetIfChanged(QWidget* widget, const QString& styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

// Drops the size hints that the layout and its nested layouts keep, after
// their widgets were shown or hidden.
void invalidateNested(QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* nested = layout->itemAt(i)->layout())
            invalidateNested(nested);
    }
    layout->invalidate();
}

// The size of a built series widget's contents (the same for every series),
// taken from the first one built with the style.
struct SContentsSize
{
    const QStyle* style = nullptr;
    QSize hint;
    QSize minimum;
};
SContentsSize g_ContentsSize;

// Series widgets waiting for their contents. A zero-timer builds them in
// slices of at most about kSliceMs, so the event loop runs between slices.
class CContentsQueue : public QObject
{
public:
    static CContentsQueue* instance()
    {
        static QPointer<CContentsQueue> queue;
        if (!queue)
            queue = new CContentsQueue(QCoreApplication::instance());
        return queue;
    }
    void add(HDRBatchExposureWidget* widget)
    {
        m_Waiting.append(widget);
        if (!m_Timer.isActive())
            m_Timer.start(0);
    }

private:
    static constexpr qint64 kSliceMs = 15;

    explicit CContentsQueue(QObject* parent)
        : QObject(parent)
    {
        m_Timer.setSingleShot(true);
        connect(&m_Timer, &QTimer::timeout, this, &CContentsQueue::drain);
    }
    void drain()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_Waiting.isEmpty() && clock.elapsed() < kSliceMs) {
            const QPointer<HDRBatchExposureWidget> widget = m_Waiting.takeFirst();
            if (widget)
                widget->buildQueuedContents();
        }
        if (!m_Waiting.isEmpty())
            m_Timer.start(0);
    }

    QList<QPointer<HDRBatchExposureWidget>> m_Waiting;
    QTimer m_Timer;
};

}  // namespace

_HDRExposureLabel::_HDRExposureLabel(QWidget* parent)
    : HDRExposureLabel(parent)
{
    setScaledContents(true);
}

void _HDRExposureLabel::paintEvent(QPaintEvent*)
{
    const QPixmap current = pixmap();
    if (current.isNull())
        return;
    const QRect target = Browser::pixmapRect(size(), current.size());
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(),
                       current.scaled(target.size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void HDRPreviewLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit SigDoubleClicked();
    _HDRExposureLabel::mouseDoubleClickEvent(event);
}

HDRBatchExposureWidget::HDRBatchExposureWidget(int /*browserMode*/, IBatchWindowHost* host)
    : m_pHost(host)
{
    setCheckable(false);
    setToolTip(QStringLiteral("<H4><p>") + tr("gefundene Belichtungsreihe mireval Browser")
               + QStringLiteral("</p></H4><p></p>"));

    // A series made for display only must not take the program's document
    // place: the current series stays what it was, and a project neither
    // stores it nor leaves the document's series without a slot.
    CExposureSeries* const document = CExposureSeries::current();
    m_pSeries = new CExposureSeries;
    m_pSeries->withdrawFromProjects();
    CExposureSeries::setCurrent(document);
}

void HDRBatchExposureWidget::buildContents()
{
    if (m_bContentsBuilt)
        return;
    m_bContentsBuilt = true;
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(4, 2, 4, 4);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    layout->addLayout(column);
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->setSpacing(0);
    column->addLayout(row);
    for (int i = 0; i < kThumbnailCount; ++i) {
        auto* label = new _HDRExposureLabel(this);
        row->addWidget(label);
        label->setFixedSize(44, 34);
        label->setLineWidth(0);
        label->m_bHighlightEnabled = false;
        m_Labels.append(label);
        connect(label, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered, Qt::DirectConnection);
        connect(label, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft, Qt::DirectConnection);
    }
    layout->addSpacing(57);
    m_pPreviewLabel = new HDRPreviewLabel(this);
    layout->addWidget(m_pPreviewLabel);
    m_pPreviewLabel->setFixedSize(84, 68);
    if (m_pHost)
        m_pPreviewLabel->setStyleSheet(m_pHost->expandStyleSheet(QLatin1String(kPreviewStyle)));
    m_pPreviewLabel->m_bHighlightEnabled = false;
    connect(m_pPreviewLabel, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
    connect(m_pPreviewLabel, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    connect(m_pPreviewLabel, &HDRPreviewLabel::SigDoubleClicked, this, &HDRBatchExposureWidget::OnPreviewDoubleClicked);
    setLayout(layout);
    // Children made while the widget is on screen wait for an explicit show;
    // they are shown at once so that the layout counts them.
    for (HDRExposureLabel* label : m_Labels)
        label->show();
    m_pPreviewLabel->show();
    if (!m_pSeries->m_Exposures.empty())
        fillThumbnails();
    // Measured with the style's margins and fonts in place; the list then
    // places the row at its size.
    ensurePolished();
    invalidateNested(layout);
    g_ContentsSize = {style(), layout->totalSizeHint(), layout->totalMinimumSize()};
    updateGeometry();

    if (m_bPreviewCalculated)
        m_pPreviewLabel->setPixmap(m_PreviewPixmap);
}

HDRPreviewLabel* HDRBatchExposureWidget::previewLabel()
{
    buildContents();
    return m_pPreviewLabel;
}

const QVector<HDRExposureLabel*>& HDRBatchExposureWidget::labels()
{
    buildContents();
    return m_Labels;
}

QAction* HDRBatchExposureWidget::openAsProjectAction()
{
    if (!m_pOpenAsProjectAction) {
        m_pOpenAsProjectAction =
            new QAction(QIcon::fromTheme(QStringLiteral("BatchSeriesLoad")), tr("Als Projekt öffnen"), this);
        connect(m_pOpenAsProjectAction, &QAction::triggered, this, &HDRBatchExposureWidget::contextMenuClicked);
    }
    return m_pOpenAsProjectAction;
}

QSize HDRBatchExposureWidget::sizeHint() const { return contentsHint(false); }

QSize HDRBatchExposureWidget::minimumSizeHint() const { return contentsHint(true); }

QSize HDRBatchExposureWidget::contentsHint(bool minimum) const
{
    // The first row of a style is built to measure the contents.
    if (!m_bContentsBuilt && g_ContentsSize.style != style())
        const_cast<HDRBatchExposureWidget*>(this)->buildContents();
    if (m_bContentsBuilt)
        return minimum ? QGroupBox::minimumSizeHint() : QGroupBox::sizeHint();
    // The title may ask for more width.
    return (minimum ? g_ContentsSize.minimum : g_ContentsSize.hint).expandedTo(QGroupBox::minimumSizeHint());
}

void HDRBatchExposureWidget::buildQueuedContents()
{
    m_bBuildQueued = false;
    // A row scrolled or pushed out of view meanwhile is queued again by its
    // next paint.
    if (isVisible())
        buildContents();
}

void HDRBatchExposureWidget::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    if (!m_bContentsBuilt && !m_bBuildQueued) {
        m_bBuildQueued = true;
        CContentsQueue::instance()->add(this);
    }
}

HDRBatchExposureWidget::~HDRBatchExposureWidget()
{
    if (g_pHoverLabel && findLabel(g_pHoverLabel))
        hideHoverPreview();
    delete m_pSeries;
}

bool HDRBatchExposureWidget::addExposure(CExposureBatch* exposure)
{
    const size_t before = m_pSeries->m_Exposures.size();
    m_pSeries->AddBatchExposure(exposure);
    if (m_pSeries->m_Exposures.size() == before)
        return false;
    // Thumbnails and the merged preview wait until the contents are built.
    if (m_bContentsBuilt)
        updateThumbnails(false);
    else
        updateTitle();
    return true;
}

void HDRBatchExposureWidget::collectFiles()
{
    m_Files.clear();
    for (CExposure* exposure : m_pSeries->m_Exposures) {
        SExp file;
        file.path = exposure->FilePath();
        m_Files.push_back(file);
    }
}

void HDRBatchExposureWidget::updateThumbnails(bool)
{
    if (!m_bContentsBuilt)
        buildContents();
    else
        fillThumbnails();
}

void HDRBatchExposureWidget::fillThumbnails()
{
    // A style sheet set again is worked out again for the label and its
    // children: each label's is set only when it changes.
    for (int i = 0; i < 3; ++i) {
        setStyleSheetIfChanged(m_Labels[i], QString());
        m_Labels[i]->setPixmap(QPixmap());
        m_Labels[i]->setLineWidth(0);
        m_Labels[i]->setVisible(i < 2);
    }
    const int count = int(std::min<size_t>(m_pSeries->m_Exposures.size(), 3));
    const QString style = m_pHost ? m_pHost->expandStyleSheet(QString::asprintf(kThumbnailStyle, 46, 46, 46))
                                  : QString();
    for (int j = 0; j < count; ++j) {
        CExposure* exposure = m_pSeries->m_Exposures[size_t(j)];
        setStyleSheetIfChanged(m_Labels[j], style);
        m_Labels[j]->setPixmap(exposure->Pixmap(exposure->m_iPreviewWidth, exposure->m_iPreviewHeight));
        m_Labels[j]->setLineWidth(2);
        m_Labels[j]->show();
    }
    if (count == 0)
        return;
    // A preview calculated before the contents were built stays.
    if (!m_bPreviewCalculated) {
        applyHdrOperator();
        if (m_pSeries->currentImage()) {
            const QPixmap merged = m_pSeries->Pixmap(m_pSeries->m_iPreviewWidth, m_pSeries->m_iPreviewHeight);
            if (!merged.isNull())
                showPreview(merged);
        }
    }
    updateTitle();
}

void HDRBatchExposureWidget::updateTitle()
{
    if (m_pSeries->m_Exposures.empty())
        return;
    setTitle(Browser::seriesTitle(m_pSeries->m_Exposures.front()->FileName()));
}

HDRExposureLabel* HDRBatchExposureWidget::findLabel(QObject* object) const
{
    const int count = int(m_pSeries ? m_pSeries->m_Exposures.size() : 0);
    for (int i = 0; i < count && i < m_Labels.size(); ++i) {
        if (m_Labels[i] == object)
            return m_Labels[i];
    }
    return object && object == m_pPreviewLabel ? m_pPreviewLabel : nullptr;
}

void HDRBatchExposureWidget::applyHdrOperator()
{
    if (m_pHost) {
        m_pSeries->m_sKernelName = m_pHost->hdrKernelName();
        m_pHost->hdrParameters(m_pSeries->m_MergeParameters);
    }
    m_pSeries->CalcHDR(false);
    // The browser shows only the preview: a full-size result kept for every
    // listed series would fill the memory on a large folder.
    if (previewMode())
        m_pSeries->ReleaseFullImage();
}

void HDRBatchExposureWidget::runPreset(int iso)
{
    const QString title = Browser::isoPresetTitle(m_pHost->isoPresetCaption(), iso);
    std::cout << title.toStdString() << std::endl;
    CPostProcessing* preset = m_pHost->presetByTitle(title);
    const uint16_t* image = m_pSeries->currentImage();
    if (!preset || !image)
        return;
    const QSize size(m_pSeries->currentWidth(), m_pSeries->currentHeight());
    const bool thumbnail = previewMode();
    // The tile's chain goes back to the document's series: this series goes
    // with the widget.
    CExposureSeries* const document = preset->exposureSeries;
    preset->setExposureSeries(m_pSeries);
    CPostProcessing::InitBuffer(image, size, size, thumbnail);
    if (preset->Process(size.width(), size.height(), thumbnail) == MP_SUCCESS)
        m_fResidualNoise = CPostProcessing::residualNoise(thumbnail, m_pSeries->m_fSourceNoise);
    preset->setExposureSeries(document);
}

void HDRBatchExposureWidget::calculate()
{
    if (!g_bBatchDenoiseAuto || !m_pHost)
        return;
    m_pSeries->SetDenoiseSourceValue();
    // Each run is measured on this photo, as the document's full runs are;
    // before the first one the photo counts as unchanged.
    m_fResidualNoise = m_pSeries->m_fSourceNoise;
    const Browser::SPresetSearchResult result = Browser::searchDenoisePreset(
        m_pHost->sourceIsoEquivalent(), [this](int iso) { runPreset(iso); },
        [this] { return m_fResidualNoise; });
    if (result.finalIso >= 0)
        std::cout << "Final Value: "
                  << Browser::isoPresetTitle(m_pHost->isoPresetCaption(), result.finalIso).toStdString()
                  << " - bestidx: " << result.bestPosition << std::endl;
}

void HDRBatchExposureWidget::calculatePreview(bool mergeFirst)
{
    if (m_pSeries->m_Exposures.empty() || !m_bListed)
        return;
    if (mergeFirst)
        applyHdrOperator();
    calculate();
    const QPixmap result = CPostProcessing::resultPixmap(false, previewMode());
    if (!result.isNull()) {
        m_bPreviewCalculated = true;
        showPreview(result);
    }
}

void HDRBatchExposureWidget::showPreview(const QPixmap& pixmap)
{
    m_PreviewPixmap = pixmap;
    if (m_pPreviewLabel)
        m_pPreviewLabel->setPixmap(pixmap);
}

void HDRBatchExposureWidget::labelEntered()
{
    if (!m_bInteractive || g_bBatchMenuOpen || !g_pHoverPreviewLabel)
        return;
    HDRExposureLabel* label = findLabel(sender());
    if (!label || label == g_pHoverLabel)
        return;
    const QPixmap enlarged = label->pixmap();
    g_pHoverPreviewLabel->setPixmap(enlarged);
    g_pHoverPreviewLabel->setFixedSize(enlarged.size());
    g_pHoverPreviewLabel->show();
    g_pHoverPreviewLabel->move(
        Browser::hoverPosition(label->mapToGlobal(QPoint(0, 0)), label->size(), enlarged.size()));
    g_pHoverLabel = label;
}

void HDRBatchExposureWidget::labelLeft()
{
    if (!m_bInteractive || g_bBatchMenuOpen)
        return;
    HDRExposureLabel* label = findLabel(sender());
    if (label && label == g_pHoverLabel) {
        g_pHoverPreviewLabel->setPixmap(QPixmap());
        hideHoverPreview();
    }
}

void HDRBatchExposureWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (g_pHoverPreviewLabel)
        g_pHoverPreviewLabel->setPixmap(QPixmap());
    hideHoverPreview();
    g_bBatchMenuOpen = true;
    QMenu menu(this);
    if (m_bInteractive) {
        menu.addAction(openAsProjectAction());
        menu.addSeparator();
    }
    menu.exec(event->globalPos());
    g_bBatchMenuOpen = false;
    QWidget::contextMenuEvent(event);
}

void HDRBatchExposureWidget::contextMenuClicked()
{
    if (sender() == m_pOpenAsProjectAction)
        emit openSeriesAsProject();
}

void HDRBatchExposureWidget::OnPreviewDoubleClicked()
{
    if (m_bInteractive)
        emit openSeriesAsProject();
}
