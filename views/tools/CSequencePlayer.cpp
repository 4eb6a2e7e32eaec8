/*
 * Builds a fixed-size modal dialog that plays the exposures of a series as a cross-faded sequence.
 * From top to bottom it holds a blend row, the frame picture, a row for mode, play and speed, the
 * film strip, and a row for defaults and close. Playback state lives in m_State (position, mode,
 * speed, weight, blend) and m_Frame (the frame pair derived from the position). Each control slot
 * writes m_State and then calls refresh, which re-derives m_Frame, re-renders both labels and
 * pushes the state back into the controls. A 10 ms timer runs only while the dialog is shown and
 * advances the position by the elapsed wall time; the strip reports drags through
 * SigSequencePosRel.
 */
#include "CSequencePlayer.h"

#include "CSequenceLabels.h"

#include "GUI/Clock.h"
#include "GUI/FittingSize.h"
#include "GUI/HDRSlider.h"
#include "model/CExposureSeries.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Translates the key in the "CSequencePlayer" context, which is where the QT_TR_NOOP keys in this
// file are looked up, then wraps the text in an H4 paragraph followed by an empty paragraph.
QString wrappedTip(const char* key)
{
    return QStringLiteral("<H4><p>") + QCoreApplication::translate("CSequencePlayer", key)
           + QStringLiteral("</p></H4><p></p>");
}

// The spacer is 34 px high to match the buttons and grows sideways, so one spacer at each end of a
// row centres the controls between them.
void addExpandingSpacer(QBoxLayout* row)
{
    row->addSpacerItem(new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

// Shared look for the weight and speed sliders: "-" and "+" end labels, a dark-to-light groove, a
// fixed 136 px width and no spin box.
HDRSlider* slider(QWidget* parent, const QString& title, const char* tip)
{
    auto* s = new HDRSlider(parent, title, CSequencePlayer::tr("-"), CSequencePlayer::tr("+"), false);
    s->setGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"));
    s->setFixedWidth(136);
    s->setSpinBoxVisible(false);
    s->setControlTracking(true);
    s->setToolTip(wrappedTip(tip));
    return s;
}

}  // namespace

CSequencePlayer::CSequencePlayer(QWidget* parent)
    : GUI::CDialog(parent)
{
    // Falls back to 1280x1024 when there is no primary screen. The dialog takes 80% of each side,
    // so a 1920x1080 screen gives 1536x864; right-left+1 is the full width because QRect::right is
    // inclusive.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1280, 1024);
    m_iWidth = int(float(screen.right() - screen.left() + 1) * 0.8f);
    m_iHeight = int(float(screen.bottom() - screen.top() + 1) * 0.8f);
    // The size is fixed here and by setFixedSize, and the title bar carries only a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Sequence Player"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CSequencePlayer::OnTimer);
    buildBlendRow(layout);
    m_pImageLabel = new CSequenceImageLabel(this);
    m_pImageLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(m_pImageLabel);
    buildModeRow(layout);
    m_pTimelineLabel = new CSequenceTimelineLabel(this);
    // The strip is a sixteenth of the dialog height, so 864 gives 54 px.
    m_pTimelineLabel->setFixedHeight(m_iHeight / 16);
    m_pTimelineLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    layout->addWidget(m_pTimelineLabel);
    // The player's SigUpdateTimeline drives the strip. The strip's hover toggles the file name on
    // the picture, and its drags feed OnSequencePosRel.
    connect(this, &CSequencePlayer::SigUpdateTimeline, m_pTimelineLabel, &CSequenceTimelineLabel::OnUpdateTimeline);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigShowFileName, m_pImageLabel,
            &CSequenceImageLabel::OnShowFileName);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigSequencePosRel, this, &CSequencePlayer::OnSequencePosRel);
    layout->addSpacing(17);
    buildButtonRow(layout);
    // Only clears state here; the sequence itself is prepared on each show.
    reset();
}

CSequencePlayer::~CSequencePlayer() = default;

QPushButton* CSequencePlayer::iconButton(const char* icon, QSize size, const char* tip)
{
    auto* button = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), QString(), this);
    button->setFixedSize(size);
    button->setToolTip(wrappedTip(tip));
    return button;
}

void CSequencePlayer::buildBlendRow(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    addExpandingSpacer(row);
    m_pBlendButton = iconButton("SequenceEnableBlend", QSize(34, 34),
                                QT_TR_NOOP("tooltip Sequence Player Window Enable Image Blend"));
    m_pBlendButton->setCheckable(true);
    row->addWidget(m_pBlendButton, 0, Qt::AlignCenter);
    connect(m_pBlendButton, &QPushButton::toggled, this, &CSequencePlayer::OnEnableImageBlend);
    row->addSpacing(34);
    m_pWeightSlider =
        slider(this, tr("Gewichtung"), QT_TR_NOOP("tooltip Sequence Player Window Weight Blend"));
    m_pWeightSlider->setDefaultValueNormalized(0.75f);
    row->addWidget(m_pWeightSlider, 0, Qt::AlignCenter);
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnWeightBlendUpdated);
    addExpandingSpacer(row);
}

void CSequencePlayer::buildModeRow(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    addExpandingSpacer(row);
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    // The button ids are these array indexes, so id 0 is the ping-pong button that OnDefault
    // selects.
    const char* const icons[3] = {"SequenceFlipFlop", "SequenceForward", "SequenceBackward"};
    const char* const tips[3] = {QT_TR_NOOP("tooltip Sequence Player Window Mode PingPong"),
                                 QT_TR_NOOP("tooltip Sequence Player Window Mode Forward"),
                                 QT_TR_NOOP("tooltip Sequence Player Window Mode Backward")};
    for (int i = 0; i < 3; ++i) {
        m_apModeButton[i] = iconButton(icons[i], QSize(34, 34), tips[i]);
        m_apModeButton[i]->setCheckable(true);
        m_pModeGroup->addButton(m_apModeButton[i], i);
        row->addWidget(m_apModeButton[i], 0, Qt::AlignLeft);
    }
    // idPressed passes the pressed button's id (0..2) straight to OnModeChanged. Checking a button
    // from syncControls emits no press, so it does not loop back here.
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSequencePlayer::OnModeChanged);
    row->addSpacing(34);
    m_pPlayButton = iconButton("SequencePlay", QSize(68, 34),
                               QT_TR_NOOP("tooltip Sequence Player Window Play Pause"));
    row->addWidget(m_pPlayButton, 0, Qt::AlignCenter);
    connect(m_pPlayButton, &QPushButton::clicked, this, &CSequencePlayer::OnPlay);
    row->addSpacing(34);
    m_pSpeedSlider =
        slider(this, tr("Geschwindigkeit"), QT_TR_NOOP("tooltip Sequence Player Window Speed"));
    row->addWidget(m_pSpeedSlider, 0, Qt::AlignCenter);
    // With a direct connection, the speed is stored and refreshed before the slider's emit
    // returns.
    connect(m_pSpeedSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnSpeedUpdated, Qt::DirectConnection);
    addExpandingSpacer(row);
}

void CSequencePlayer::buildButtonRow(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    m_pDefaultButton = iconButton("SetDefault", QSize(76, 34),
                                  QT_TR_NOOP("tooltip Sequence Player Window Defaults"));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &CSequencePlayer::OnDefault);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    GUI::setFittingFixedSize(m_pCloseButton, 76, 34);
    m_pCloseButton->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Sequence Player Window Close")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CSequencePlayer::OnFinish);
}

CExposureSeries* CSequencePlayer::series() const
{
    // A set provider replaces the program's current series. It may return null, which
    // exposureCount turns into 0.
    return m_SeriesProvider ? m_SeriesProvider() : CExposureSeries::current();
}

int CSequencePlayer::exposureCount() const
{
    const CExposureSeries* s = series();
    return s ? int(s->m_Exposures.size()) : 0;
}

bool CSequencePlayer::canPlay(const CExposureSeries* series)
{
    // A null series or one with fewer than two exposures cannot be played.
    return series && series->m_Exposures.size() >= 2;
}

void CSequencePlayer::reset()
{
    m_State = SSequenceState();
    m_bPlaying = false;
    m_fRedrawMs = 0.0f;
    m_Frame = SSequenceFrame();
}

void CSequencePlayer::prepareSequence()
{
    const int n = exposureCount();
    // With zero or one exposure nothing is configured, rendered or synced; showEvent still renders
    // and syncs afterwards.
    if (n <= 1)
        return;
    // The state is configured for the count first, because the slider's default and the frame both
    // depend on it. Then the frame is built for n exposures, placed at the current position and
    // drawn.
    m_State.configureForCount(n);
    m_pSpeedSlider->setDefaultValueNormalized(m_State.normalizedSpeed(m_State.m_fSpeedDefault));
    m_Frame.prepare(n);
    m_Frame.setFromPosition(m_State.m_fPosition, n);
    m_pImageLabel->renderFrame();
    m_pTimelineLabel->updateStrip();
    syncControls();
    emit SigUpdateTimeline();
}

void CSequencePlayer::syncControls()
{
    m_pWeightSlider->setValueNormalizedRounded(m_State.m_fWeight);
    if (QAbstractButton* mode = m_pModeGroup->button(m_State.m_iMode))
        mode->setChecked(true);
    m_pSpeedSlider->setValueNormalizedRounded(m_State.normalizedSpeed(m_State.m_fSpeed));
    // Defaults can only be restored when the state differs from them.
    m_pDefaultButton->setEnabled(!m_State.isDefault());
    // Live: a change of the checked state refreshes and rebuilds the strip.
    m_pBlendButton->setChecked(m_State.m_bImageBlend);
}

void CSequencePlayer::refresh()
{
    // Order matters: the frame pair must follow the position before either label draws from it.
    m_Frame.setFromPosition(m_State.m_fPosition, exposureCount());
    m_pImageLabel->renderFrame();
    m_pTimelineLabel->updateStrip();
    syncControls();
}

void CSequencePlayer::showEvent(QShowEvent* event)
{
    // Each show starts paused with a fresh frame and an empty redraw accumulator. The steps after
    // prepareSequence repeat its drawing so the labels and controls are also set when it returned
    // early.
    m_fRedrawMs = 0.0f;
    m_bPlaying = false;
    m_Frame = SSequenceFrame();
    prepareSequence();
    m_Frame.setFromPosition(m_State.m_fPosition, exposureCount());
    m_pImageLabel->renderFrame();
    m_pTimelineLabel->updateStrip();
    syncControls();
    // Restarts the tick clock so the first timer step does not count the time spent hidden.
    m_dLastTick = GUI::nowMs();
    m_pTimer->start(10);
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

void CSequencePlayer::hideEvent(QHideEvent* event)
{
    // Stopping here means nothing advances while hidden.
    m_pTimer->stop();
    GUI::CDialog::hideEvent(event);
}

void CSequencePlayer::OnTimer()
{
    if (!isVisible())
        return;
    const double now = GUI::nowMs();
    // Elapsed milliseconds since the last tick, about 10 at the timer's period. It is measured on
    // every tick, even when paused, so resuming does not jump.
    const double e = now - m_dLastTick;
    m_dLastTick = now;
    // While the strip is being dragged the drag owns the position, so playback does not advance
    // it.
    if (m_bPlaying && !m_pTimelineLabel->isDragging())
        m_State.advance(m_Frame.m_fStepPerMs, e);
    // takeRedraw uses the elapsed time and the m_fRedrawMs accumulator to decide whether the
    // picture is rendered on this tick. The frame pair and the strip are updated on every tick.
    const bool render = takeRedraw(m_fRedrawMs, e);
    m_Frame.setFromPosition(m_State.m_fPosition, exposureCount());
    if (render)
        m_pImageLabel->renderFrame();
    m_pTimelineLabel->updateStrip();
}

void CSequencePlayer::OnPlay()
{
    m_bPlaying = !m_bPlaying;
    // Starting playback resets the time reference to this moment.
    if (m_bPlaying)
        m_dLastTick = GUI::nowMs();
    refresh();
}

void CSequencePlayer::OnEnableImageBlend(bool on)
{
    m_State.m_bImageBlend = on;
    refresh();
    // A blend change also tells the strip through SigUpdateTimeline.
    emit SigUpdateTimeline();
}

void CSequencePlayer::OnWeightBlendUpdated()
{
    m_State.m_fWeight = m_pWeightSlider->valueNormalizedClamped();
    refresh();
}

void CSequencePlayer::OnModeChanged(int id)
{
    m_State.setMode(id);
    refresh();
}

void CSequencePlayer::OnSpeedUpdated()
{
    // The slider works in normalized units; speedFromNormalized maps back to a speed, the inverse
    // of the normalizedSpeed used in syncControls.
    m_State.m_fSpeed = m_State.speedFromNormalized(m_pSpeedSlider->valueNormalizedClamped());
    refresh();
}

void CSequencePlayer::OnDefault()
{
    // Defaults are blend on, the configured default speed, mode 0 and weight 0.75, the same weight
    // as the slider's default in buildBlendRow.
    m_State.m_bImageBlend = true;
    m_State.m_fSpeed = m_State.m_fSpeedDefault;
    m_State.m_iMode = 0;
    m_State.m_fWeight = 0.75f;
    m_State.setMode(0);
    refresh();
}

// Accepting hides the dialog, and hideEvent then stops the timer.
void CSequencePlayer::OnFinish() { accept(); }

void CSequencePlayer::OnSequencePosRel(float position)
{
    // Drags are ignored until the frame is valid for the current count.
    if (!m_Frame.isValid(exposureCount()))
        return;
    // Positions off the strip are clamped, so -0.2 becomes 0. The next timer tick renders the new
    // position.
    m_State.m_fPosition = std::clamp(position, 0.0f, 1.0f);
}
