// The noise behaviour group: the ISO value of the photograph, the measured
// noise of source and result with their ISO badges, the automatic choice of a
// denoise preset (with the level search along the ISO steps), the luminance
// weights of the denoise kernels and the diagnostic views of the result.
#include "HDRPostProcessingDockWidget.h"

#include "DockToolTip.h"
#include "NoiseIsoSteps.h"
#include "PostProcessingDockHost.h"
#include "postprocessing/CPostProcessing.h"

#include "GUI/FittingSize.h"
#include "GUI/HDRSlider.h"
#include "MP_State.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// One luminance-weight preset: the icon name, the tooltip, and the red, green and blue weights
// handed to setLuminanceWeights.
struct SLuminanceButton {
    const char* icon;
    const char* tip;
    float r, g, b;
};

constexpr float kThird = 1.0f / 3.0f;
// The row index is the preset number the buttons and applyLuminanceWeightPreset use. Each row's
// weights add up to 1, for example 0.7 + 0.15 + 0.15 or 0.3 + 0.5 + 0.2. Rows 0 and 1 carry the
// same weights, and only isAutoLuminanceWeights tells row 0 apart. Row 9 is the one
// resetDenoiseRgbButtons selects.
constexpr SLuminanceButton kLuminanceButtons[10] = {
    {"DeNoiseRGB_Auto", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB Mittelwert"), kThird, kThird, kThird},
    {"DeNoiseRGB_weiss", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB weiss"), kThird, kThird, kThird},
    {"DeNoiseRGB_rot", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB rot"), 0.7f, 0.15f, 0.15f},
    {"DeNoiseRGB_orange", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB orange"), 0.5f, 0.35f, 0.15f},
    {"DeNoiseRGB_gelb", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB gelb"), 0.45f, 0.45f, 0.1f},
    {"DeNoiseRGB_grun", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB grun"), 0.15f, 0.7f, 0.15f},
    {"DeNoiseRGB_cyan", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB cyan"), 0.1f, 0.45f, 0.45f},
    {"DeNoiseRGB_blau", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB blau"), 0.15f, 0.15f, 0.7f},
    {"DeNoiseRGB_violett", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB violett"), 0.45f, 0.1f, 0.45f},
    {"DeNoiseRGB_Eye", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseRGB Auge"), 0.3f, 0.5f, 0.2f}};

struct SViewButton {
    const char* icon;
    const char* tip;
};

// The row index is the view mode denoiseViewMode returns: 0 is the plain view and the default, and
// 6 is the only view that shows the difference slider.
constexpr SViewButton kViewButtons[7] = {
    {"DeNoiseRGB_01ShowRGB", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowRGB")},
    {"DeNoiseRGB_02ShowLum", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowLum")},
    {"DeNoiseRGB_03ShowCol", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowColormap")},
    {"DeNoiseRGB_04ShowRed", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowRed")},
    {"DeNoiseRGB_05ShowGreen", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowGreen")},
    {"DeNoiseRGB_06ShowBlue", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowBlue")},
    {"DeNoiseRGB_07ShowDifference", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip DeNoiseShowDifference")}};

// Result-noise targets of the three level buttons, in button order; the level search compares each
// measured result level with the checked one.
constexpr float kLevelTargets[3] = {0.0025f, 0.0071f, 0.0165f};

// Vertical centering is always added to align, and a fixed size is set only when w is positive.
QLabel* makeLabel(QWidget* parent, const QString& text, Qt::Alignment align, int w = 0, int h = 0)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    if (w > 0)
        GUI::setFittingFixedSize(label, w, h);
    return label;
}

// A noise readout: "---" until measured, then a percentage. The measurements
// are shown below 100 %; the room is kept for a full "100.0%".
QLabel* makeNoiseReadout(QWidget* parent)
{
    // Sized for all three strings, so the column keeps its width as measurements replace the
    // dashes.
    QLabel* label = makeLabel(parent, QStringLiteral("---"), Qt::AlignRight);
    GUI::setFixedSizeForTexts(
        label, {QStringLiteral("---"), QStringLiteral("100.0%"), QStringLiteral(" 99.9%")}, 0, 22);
    return label;
}

template <size_t N> int indexOfButton(const std::array<QPushButton*, N>& buttons, const QObject* sender)
{
    for (size_t i = 0; i < N; ++i)
        if (buttons[i] == sender)
            return int(i);
    return -1;
}

// Holds the main window's result display back for the runs of a level
// search: the first run's result is drawn as soon as it exists, the further
// runs only measure, and the chosen result is drawn once at the end.
class CHeldResultDisplay {
public:
    // Does nothing when on is false. When on is true, the display is released as the object goes
    // out of scope, on every way out of the owning function.
    explicit CHeldResultDisplay(bool on) : m_bOn(on)
    {
        if (m_bOn)
            postProcessingDockHost().holdResultDisplay(true);
    }
    ~CHeldResultDisplay()
    {
        if (m_bOn)
            postProcessingDockHost().holdResultDisplay(false);
    }
    CHeldResultDisplay(const CHeldResultDisplay&) = delete;
    CHeldResultDisplay& operator=(const CHeldResultDisplay&) = delete;

private:
    bool m_bOn;
};

// Checks the button at index and unchecks all the others; an index outside 0..N-1 leaves all of
// them unchecked.
template <size_t N> void checkExactly(const std::array<QPushButton*, N>& buttons, int index)
{
    for (size_t i = 0; i < N; ++i)
        buttons[i]->setChecked(int(i) == index);
}

}  // namespace

// Every denoise button is checkable. With w at zero only the height is fixed, and the layout
// decides the width.
QPushButton* HDRPostProcessingDockWidget::makeDenoiseButton(const QString& icon, const QString& tip, int w, int h)
{
    auto* b = new QPushButton(m_pDeNoiseGroup);
    if (!icon.isEmpty())
        b->setIcon(QIcon::fromTheme(icon));
    b->setCheckable(true);
    b->setToolTip(wrappedTip(tip));
    if (w > 0)
        b->setFixedSize(w, h);
    else
        b->setFixedHeight(h);
    return b;
}

void HDRPostProcessingDockWidget::InitializeDeNoiseArea()
{
    // Armed from the start, so the first click on the auto button runs the level search.
    m_bDeNoiseAutoLevelSearch = true;
    m_pDeNoiseGroup = new QGroupBox(tr("Rauschverhalten"), this);
    m_pDeNoiseGroup->setToolTip(wrappedTip(tr("tooltip Rauschverhalten")));
    auto* layout = new QVBoxLayout(m_pDeNoiseGroup);
    buildDeNoiseRows(layout);
    buildLuminanceRow(layout);
    buildViewRow(layout);
    // As wide as the other sections, wider where a language's caption and
    // the readouts beside it need more.
    m_pDeNoiseGroup->setMaximumWidth(std::max(260, layout->totalMinimumSize().width()));
    m_pContentLayout->addWidget(m_pDeNoiseGroup);
    // Both resets touch buttons and labels that the builders create, so they come last; the first
    // also applies weight preset 9.
    resetDenoiseRgbButtons();
    resetNoiseAnalysis();
}

void HDRPostProcessingDockWidget::buildDeNoiseRows(QVBoxLayout* layout)
{
    QWidget* g = m_pDeNoiseGroup;
    auto* row1 = new QHBoxLayout;
    row1->addWidget(makeLabel(g, tr("ISO-Wert der Aufnahme") + QStringLiteral(": "), Qt::AlignLeft));
    m_pIsoValueLabel = makeLabel(g, QString(), Qt::AlignRight);
    row1->addWidget(m_pIsoValueLabel);
    layout->addLayout(row1);
    layout->addSpacing(8);
    layout->addWidget(makeLabel(g, tr("Analyse"), Qt::AlignLeft));
    const QStringList captions = {tr("Quellbild-Rauschen:"), tr("Ergebnisbild-Rauschen:")};
    // Writes the readout and the badge into the members passed by address, so one body builds both
    // the source row and the result row.
    auto noiseRow = [&](const QString& caption, QLabel** text, QLabel** badge) {
        // Two pixels before the value and none before the badge: both are
        // right-aligned in their cells, and a German caption needs the room.
        // Both captions take the wider one's width: the values line up.
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        QLabel* label = makeLabel(g, caption, Qt::AlignLeft);
        GUI::setFixedSizeForTexts(label, captions, 120, 22);
        row->addWidget(label);
        *text = makeNoiseReadout(g);
        *badge = makeLabel(g, QString(), Qt::AlignRight, 66, 22);
        row->addSpacing(2);
        row->addWidget(*text);
        row->addWidget(*badge);
        layout->addLayout(row);
    };
    noiseRow(captions[0], &m_pSourceNoiseText, &m_pSourceBadge);
    noiseRow(captions[1], &m_pResultNoiseText, &m_pResultBadge);

    using D = HDRPostProcessingDockWidget;
    auto* row5 = new QHBoxLayout;
    m_pDeNoiseShowButton = makeDenoiseButton(QStringLiteral("NoiseShowAreas"), tr("tooltip Messbereiche anzeigen"), 34, 34);
    m_pDeNoiseAutoButton = makeDenoiseButton(QStringLiteral("NoisePresetSelect"), tr("tooltip optimales Preset auswählen"), 0, 34);
    m_pDeNoiseSharpenAutoButton =
        makeDenoiseButton(QStringLiteral("NoisePresetSelectSharpen"), tr("tooltip schärfen Preset auswählen"), 0, 34);
    m_pDeNoiseOriginalButton = makeDenoiseButton(QStringLiteral("NoiseCustomSelect"), tr("tooltip Customize auswählen"), 34, 34);
    for (QPushButton* b : {m_pDeNoiseShowButton, m_pDeNoiseAutoButton, m_pDeNoiseSharpenAutoButton, m_pDeNoiseOriginalButton})
        row5->addWidget(b);
    connect(m_pDeNoiseShowButton, &QPushButton::clicked, this, &D::deNoiseShowButtonClicked);
    connect(m_pDeNoiseAutoButton, &QPushButton::clicked, this, &D::deNoiseAutoButtonClicked);
    connect(m_pDeNoiseSharpenAutoButton, &QPushButton::clicked, this, &D::deNoiseSharpenAutoButtonClicked);
    connect(m_pDeNoiseOriginalButton, &QPushButton::clicked, this, &D::deNoiseOriginalButtonClicked);
    layout->addLayout(row5);

    auto* row6 = new QHBoxLayout;
    const QString texts[3] = {tr("weich"), tr("homogen"), tr("körnig")};
    const QString tips[3] = {tr("tooltip DeNoise AutoLevel1"), tr("tooltip DeNoise AutoLevel2"),
                             tr("tooltip DeNoise AutoLevel3")};
    // The middle button starts checked, the state resetDenoiseAutoLevel restores. All three share
    // one slot, which tells them apart by sender.
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = makeDenoiseButton(QString(), tips[i], 0, 22);
        b->setText(texts[i]);
        b->setFlat(true);
        b->setChecked(i == 1);
        connect(b, &QPushButton::clicked, this, &D::deNoiseAutoLevelButtonClicked);
        m_pDeNoiseLevelButtons[size_t(i)] = b;
        row6->addWidget(b);
    }
    layout->addLayout(row6);

    auto* row7 = new QHBoxLayout;
    // The caption takes the row's room and keeps the value at its end.
    m_pColorNoiseCaption = makeLabel(g, tr("Quellbild-Farbrauschen:"), Qt::AlignLeft);
    m_pColorNoiseCaption->setFixedHeight(22);
    m_pColorNoiseValue = makeNoiseReadout(g);
    // Caption and value share one tooltip and are shown and hidden together.
    for (QLabel* l : {m_pColorNoiseCaption, m_pColorNoiseValue}) {
        l->setToolTip(wrappedTip(tr("tooltip Quellbid-Farbrauschen")));
        row7->addWidget(l);
    }
    layout->addLayout(row7);
    layout->addSpacing(8);
}

void HDRPostProcessingDockWidget::buildLuminanceRow(QVBoxLayout* layout)
{
    layout->addWidget(makeLabel(m_pDeNoiseGroup, tr("Entrauschungs-Farbraum"), Qt::AlignLeft));
    auto* row = new QHBoxLayout;
    // The array index equals the table index, so a button's position is also its weight preset.
    // The row shows 0 and 9 first, then a gap, then 1 to 8.
    for (int n = 0; n < 10; ++n) {
        const SLuminanceButton& entry = kLuminanceButtons[n];
        QPushButton* b = makeDenoiseButton(QLatin1String(entry.icon), tr(entry.tip), 16, 16);
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::denoiseRGBButtonClicked);
        m_pDeNoiseRGBButtons[size_t(n)] = b;
    }
    row->addWidget(m_pDeNoiseRGBButtons[0]);
    row->addWidget(m_pDeNoiseRGBButtons[9]);
    row->addSpacing(6);
    for (int n = 1; n <= 8; ++n)
        row->addWidget(m_pDeNoiseRGBButtons[size_t(n)]);
    layout->addLayout(row);
    layout->addSpacing(8);
}

void HDRPostProcessingDockWidget::buildViewRow(QVBoxLayout* layout)
{
    layout->addWidget(makeLabel(m_pDeNoiseGroup, tr("Darstellung"), Qt::AlignLeft));
    auto* row = new QHBoxLayout;
    // Gaps after buttons 0, 2 and 5 group the row as 0 | 1 2 | 3 4 5 | 6.
    for (int m = 0; m < 7; ++m) {
        QPushButton* b = makeDenoiseButton(QLatin1String(kViewButtons[m].icon), tr(kViewButtons[m].tip), 24, 20);
        b->setChecked(m == 0);
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::denoiseChannelModeButtonClicked);
        m_pDeNoiseViewButtons[size_t(m)] = b;
        row->addWidget(b);
        if (m == 0 || m == 2 || m == 5)
            row->addSpacing(10);
    }
    layout->addLayout(row);
    m_pDifferenceSlider = new HDRSlider(m_pDeNoiseGroup, tr("Differenz-Kontrast"), QStringLiteral("-"),
                                        QStringLiteral("+"), QStringLiteral("%"), 100, 200, 1, 1, true,
                                        QStringLiteral("stop:0 #7f7f7f, stop:1.00 #efefef"), false);
    m_pDifferenceSlider->setDefaultValue(100);
    m_pDifferenceSlider->setValueQuantised(100);
    m_pDifferenceSlider->setToolTip(wrappedTip(tr("tooltip DeNoiseChannelDifference Slider")));
    // Stays hidden until denoiseChannelModeButtonClicked sees view 6 checked.
    m_pDifferenceSlider->hide();
    connect(m_pDifferenceSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::deNoiseChannelDifferenceSliderChanged);
    layout->addWidget(m_pDifferenceSlider);
    layout->addSpacing(8);
}

// --- Read by the chain run and the series -----------------------------------

bool HDRPostProcessingDockWidget::isAutoLuminanceWeights() const { return m_pDeNoiseRGBButtons[0]->isChecked(); }

// Scans from 6 down to 1 and returns the first checked view; it returns 0 when none of these is
// checked, whatever button 0 shows.
int HDRPostProcessingDockWidget::denoiseViewMode() const
{
    for (int m = 6; m > 0; --m)
        if (m_pDeNoiseViewButtons[size_t(m)]->isChecked())
            return m;
    return 0;
}

float HDRPostProcessingDockWidget::differenceAmount() const { return m_pDifferenceSlider->valueNormalized(); }

void HDRPostProcessingDockWidget::showResultNoise(const QString& text, float level)
{
    setResultNoiseText(text);
    // A negative level means no measurement: the text is set and the badge cleared, while the
    // stored level and the run count stay as they were.
    if (level < 0.0f) {
        clearNoiseBadge(false);
        return;
    }
    m_fResultNoiseLevel = level;
    ++m_iMeasuredResultRuns;
    showNoiseLevel(false, level);
}

void HDRPostProcessingDockWidget::showNoiseLevel(bool source, float level)
{
    // Badges exist only after InitializeDeNoiseArea; before that nothing happens, not even the
    // source ISO update.
    if (!m_pSourceBadge)
        return;
    // The level is mapped to an ISO step. For the source, that step's ISO becomes the starting ISO
    // of the auto buttons, and in batch mode this happens even though no badge is drawn.
    const SIsoStep& step = isoStep(isoStepOfLevel(level));
    if (MP_GetBatchMode() == 0)
        showBadge(source ? m_pSourceBadge : m_pResultBadge, QLatin1String(step.badge));
    if (source)
        m_fDeNoiseBeforeIso = float(step.iso);
}

void HDRPostProcessingDockWidget::clearNoiseBadge(bool source)
{
    // There is nothing to clear before the badges exist, or in batch mode, where none are drawn.
    if (!m_pSourceBadge || MP_GetBatchMode() != 0)
        return;
    showBadge(source ? m_pSourceBadge : m_pResultBadge, QString());
}

// The badge's picture by its icon name; none for an empty name.
void HDRPostProcessingDockWidget::showBadge(QLabel* badge, const QString& name)
{
    badge->setPixmap(name.isEmpty() ? QPixmap() : QIcon::fromTheme(name).pixmap(64, 20));
    // The name is kept as a property because the pixmap cannot be read back; noiseReadouts returns
    // it and restoreNoiseReadouts redraws from it.
    badge->setProperty("badge", name);
}

SNoiseReadouts HDRPostProcessingDockWidget::noiseReadouts() const
{
    // A snapshot of the levels, texts and badge names, which restoreNoiseReadouts puts back as it
    // is without a new measurement.
    SNoiseReadouts kept;
    kept.sourceLevel = m_fSourceNoiseLevel;
    kept.resultLevel = m_fResultNoiseLevel;
    kept.sourceIso = m_fDeNoiseBeforeIso;
    kept.sourceText = m_pSourceNoiseText->text();
    kept.resultText = m_pResultNoiseText->text();
    kept.colourText = m_pColorNoiseValue->text();
    kept.isoText = m_pIsoValueLabel->text();
    kept.sourceBadge = m_pSourceBadge->property("badge").toString();
    kept.resultBadge = m_pResultBadge->property("badge").toString();
    return kept;
}

void HDRPostProcessingDockWidget::restoreNoiseReadouts(const SNoiseReadouts& kept)
{
    m_fSourceNoiseLevel = kept.sourceLevel;
    m_fResultNoiseLevel = kept.resultLevel;
    m_fDeNoiseBeforeIso = kept.sourceIso;
    setSourceNoiseText(kept.sourceText);
    setResultNoiseText(kept.resultText);
    setColorNoiseText(kept.colourText);
    m_pIsoValueLabel->setText(kept.isoText);
    showBadge(m_pSourceBadge, kept.sourceBadge);
    showBadge(m_pResultBadge, kept.resultBadge);
}

void HDRPostProcessingDockWidget::setIsoLabel(int iso)
{
    QString text;
    // A negative value gives the unknown text and exactly 65535 the "> 60000" text; any other
    // value is printed as a number. Each variant ends with two spaces.
    if (iso < 0)
        text = tr("unbekannt");
    else if (iso == 65535)
        text = tr("ISO") + QLatin1Char(' ') + tr("> 60000");
    else
        text = tr("ISO") + QLatin1Char(' ') + QString::number(iso);
    m_pIsoValueLabel->setText(text + QStringLiteral("  "));
}

void HDRPostProcessingDockWidget::setSourceNoiseText(const QString& text) { m_pSourceNoiseText->setText(text); }
void HDRPostProcessingDockWidget::setResultNoiseText(const QString& text) { m_pResultNoiseText->setText(text); }
void HDRPostProcessingDockWidget::setColorNoiseText(const QString& text) { m_pColorNoiseValue->setText(text); }

// --- Automatic denoise --------------------------------------------------------

void HDRPostProcessingDockWidget::markAreaChanged()
{
    // transientChange needs a chain; markChanged runs either way.
    if (m_pPostProcessing)
        m_pPostProcessing->transientChange = true;
    markChanged();
}

void HDRPostProcessingDockWidget::applyIsoTile(int filterButton, float iso, bool onlyUnhighlighted)
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    // The tile is found by title, made of the prefix, " ISO " and the ISO cut to a whole number:
    // prefix P with iso 1600.7 gives "P ISO 1600".
    const QString title = host.presetTitlePrefix(filterButton) + QLatin1Char(' ') +
                          QString::asprintf("ISO %d", int(iso));
    bool highlighted = false;
    // A missing tile changes nothing. With onlyUnhighlighted set, a highlighted tile is skipped as
    // well.
    if (!host.findPresetTile(title, &highlighted) || (onlyUnhighlighted && highlighted))
        return;
    host.selectPresetTile(title);
    host.scrollPresetsToSelected();
    host.clickPresetFilterButton(filterButton);
}

void HDRPostProcessingDockWidget::deNoiseAutoButtonClicked()
{
    // The three preset buttons act as one group; the level buttons are shown because the auto
    // button was just checked.
    m_pDeNoiseAutoButton->setChecked(true);
    m_pDeNoiseSharpenAutoButton->setChecked(false);
    m_pDeNoiseOriginalButton->setChecked(false);
    for (QPushButton* b : m_pDeNoiseLevelButtons)
        b->setVisible(m_pDeNoiseAutoButton->isChecked());
    // Step 1 starts the counter behind the busy text, which the search raises on each pass and
    // sets back to 0 at its end; without a search the counter is 0 at once.
    MP_SetDeNoiseAutoStep(m_bDeNoiseAutoLevelSearch ? 1 : 0);
    // held lives to the end of the function, so the display is released only after the search and
    // its final tile.
    const CHeldResultDisplay held(m_bDeNoiseAutoLevelSearch);
    // The fraction is cut off, then the ISO is kept between 50 and 4000000: 12.7 gives 50 and
    // 3200.9 gives 3200.
    applyIsoTile(2, std::clamp(std::trunc(m_fDeNoiseBeforeIso), 50.0f, 4000000.0f), false);
    if (m_bDeNoiseAutoLevelSearch) {
        postProcessingDockHost().showHeldResult();
        runLevelSearch();
        // The search runs once. Changing level with a second button, or running
        // InitializeDeNoiseArea again, arms it again.
        m_bDeNoiseAutoLevelSearch = false;
    }
}

float HDRPostProcessingDockWidget::levelTarget() const
{
    for (int i = 0; i < 3; ++i)
        if (m_pDeNoiseLevelButtons[size_t(i)]->isChecked())
            return kLevelTargets[i];
    // Returns 0.01 when no level button is checked.
    return 0.01f;
}

void HDRPostProcessingDockWidget::runLevelSearch()
{
    // Walks the ISO steps from the source ISO, taking on each pass the result level last stored by
    // showResultNoise. Above the target it moves one step up; at or below it, one step down. It
    // ends at either end, at the first change of direction or after 28 passes, and keeps the step
    // measured nearest the target. With target 0.0071: step 5 measures 0.01 and goes up, step 6
    // measures 0.006 and turns back, and step 6 wins, 0.0011 away against 0.0029.
    const float target = levelTarget();
    std::array<float, kIsoSteps> measured;
    measured.fill(-1.0f);
    int best = -1;
    float bestDistance = 100.0f;
    int iterations = 0;
    int reversals = 0;
    int direction = 0;  // -1 down, +1 up
    int counter = 1;
    float iso = m_fDeNoiseBeforeIso;
    for (;;) {
        const float w = m_fResultNoiseLevel;
        // k is -1 when the ISO is not one of the steps: nothing is recorded, a high reading moves
        // to step 0, and a low one ends the walk.
        const int k = isoStepOfValue(iso);
        if (k >= 0)
            measured[size_t(k)] = w;
        if (std::fabs(w - target) < bestDistance) {
            bestDistance = std::fabs(w - target);
            best = k;
        }
        int next = 0;
        if (w <= target) {
            if (k <= 0)
                break;
            next = k - 1;
            reversals += direction == 1 ? 1 : 0;
            direction = -1;
        } else {
            if (k == kIsoSteps - 1)
                break;
            next = k < 0 ? 0 : k + 1;
            reversals += direction == -1 ? 1 : 0;
            direction = 1;
        }
        MP_SetDeNoiseAutoStep(++counter);
        // Only steps not yet measured get their tile applied; moving back to a measured step
        // leaves iso unchanged.
        if (measured[size_t(next)] == -1.0f) {
            iso = float(isoStep(next).iso);
            applyIsoTile(2, iso, true);
        }
        ++iterations;
        if (reversals >= 1 || iterations >= 28)
            break;
    }
    // The busy text goes whether or not a tile is applied below.
    MP_SetDeNoiseAutoStep(0);
    postProcessingDockHost().repaintPreview();
    // Nothing is applied here when the walk found no step or when the best one is the top step.
    if (best >= 0 && best <= kIsoSteps - 2) {
        // Becomes the new start, so later auto and sharpen clicks begin at the chosen step.
        m_fDeNoiseBeforeIso = float(isoStep(best).iso);
        applyIsoTile(2, m_fDeNoiseBeforeIso, true);
    }
}

void HDRPostProcessingDockWidget::deNoiseSharpenAutoButtonClicked()
{
    m_pDeNoiseAutoButton->setChecked(false);
    m_pDeNoiseOriginalButton->setChecked(false);
    m_pDeNoiseSharpenAutoButton->setChecked(true);
    for (QPushButton* b : m_pDeNoiseLevelButtons)
        b->hide();
    // Uses the same starting ISO as the auto button, but through filter button 3 and without a
    // level search.
    applyIsoTile(3, std::clamp(std::trunc(m_fDeNoiseBeforeIso), 50.0f, 4000000.0f), false);
}

void HDRPostProcessingDockWidget::deNoiseOriginalButtonClicked()
{
    m_pDeNoiseAutoButton->setChecked(false);
    m_pDeNoiseSharpenAutoButton->setChecked(false);
    m_pDeNoiseOriginalButton->setChecked(true);
    for (QPushButton* b : m_pDeNoiseLevelButtons)
        b->hide();
    IPostProcessingDockHost& host = postProcessingDockHost();
    // When filter button 2 is already checked, the first visible preset is activated instead of
    // the button being clicked again.
    if (host.isPresetFilterButtonChecked(2))
        host.activateFirstVisiblePreset();
    else
        host.clickPresetFilterButton(2);
    host.scrollPresetsToSelected();
}

void HDRPostProcessingDockWidget::deNoiseAutoLevelButtonClicked()
{
    const int clicked = indexOfButton(m_pDeNoiseLevelButtons, sender());
    if (clicked < 0)
        return;
    // Counted after the click has toggled its button. Clicking an unchecked level leaves two
    // checked, so the search runs again. Clicking the only checked one unchecks it, gives 0, and
    // it is simply checked again.
    int checked = 0;
    for (QPushButton* b : m_pDeNoiseLevelButtons)
        checked += b->isChecked() ? 1 : 0;
    checkExactly(m_pDeNoiseLevelButtons, clicked);
    if (checked >= 2) {
        m_bDeNoiseAutoLevelSearch = true;
        deNoiseAutoButtonClicked();
    }
}

void HDRPostProcessingDockWidget::clickDenoiseDefaultButton() { m_pDeNoiseAutoButton->click(); }

// --- Luminance weights, views, measurement areas ------------------------------

void HDRPostProcessingDockWidget::applyLuminanceWeightPreset(int n)
{
    // n is clamped to 0..9, so any integer picks a preset.
    const SLuminanceButton& e = kLuminanceButtons[std::clamp(n, 0, 9)];
    postProcessingDockHost().setLuminanceWeights(e.r, e.g, e.b);
}

void HDRPostProcessingDockWidget::denoiseRGBButtonClicked()
{
    const int n = indexOfButton(m_pDeNoiseRGBButtons, sender());
    if (n < 0)
        return;
    // Read after the click toggled the button: clicking the checked button makes this false. It is
    // then checked again and its weights reapplied, but nothing is recalculated.
    const bool newlyChecked = m_pDeNoiseRGBButtons[size_t(n)]->isChecked();
    // New weights change what every preset renders: the thumbnails pause
    // and are rendered again afterwards.
    IPostProcessingDockHost& host = postProcessingDockHost();
    // Preview rendering stops before the weights change and resumes once the series has been
    // recalculated.
    if (newlyChecked)
        host.stopPresetPreviews();
    checkExactly(m_pDeNoiseRGBButtons, n);
    applyLuminanceWeightPreset(n);
    if (newlyChecked) {
        host.recalculateSeries();
        markAreaChanged();
        host.updatePresetPreviews(true);
    }
}

void HDRPostProcessingDockWidget::denoiseChannelModeButtonClicked()
{
    const int m = indexOfButton(m_pDeNoiseViewButtons, sender());
    if (m < 0)
        return;
    // Unchecking the active view falls back to view 0; unchecking view 0 itself only checks it
    // again, without marking a change.
    if (m_pDeNoiseViewButtons[size_t(m)]->isChecked()) {
        checkExactly(m_pDeNoiseViewButtons, m);
        markAreaChanged();
    } else {
        checkExactly(m_pDeNoiseViewButtons, 0);
        if (m != 0)
            markAreaChanged();
    }
    m_pDifferenceSlider->setVisible(m_pDeNoiseViewButtons[6]->isChecked());
    updateDenoiseButtonsEnabled();
}

void HDRPostProcessingDockWidget::deNoiseShowButtonClicked()
{
    const bool on = m_pDeNoiseShowButton->isChecked();
    MP_SetDeNoiseShow(on ? 1 : 0);
    // While the switch is on, the level buttons are visible only if the auto button is checked;
    // switching off leaves them as they are.
    if (on)
        for (QPushButton* b : m_pDeNoiseLevelButtons)
            b->setVisible(m_pDeNoiseAutoButton->isChecked());
    // Each toggle returns to view 0 and hides the difference slider; the colour noise row is shown
    // only while the switch is on.
    resetDenoiseView();
    updateDenoiseButtonsEnabled();
    m_pColorNoiseCaption->setVisible(on);
    m_pColorNoiseValue->setVisible(on);
    markAreaChanged();
}

void HDRPostProcessingDockWidget::deNoiseChannelDifferenceSliderChanged() { markAreaChanged(); }

void HDRPostProcessingDockWidget::updateDenoiseButtonsEnabled()
{
    // Preset and level buttons work only in the plain view with measurement areas hidden.
    const bool enabled = !m_pDeNoiseShowButton->isChecked() && m_pDeNoiseViewButtons[0]->isChecked();
    for (QPushButton* b : {m_pDeNoiseAutoButton, m_pDeNoiseSharpenAutoButton, m_pDeNoiseOriginalButton})
        b->setEnabled(enabled);
    for (QPushButton* b : m_pDeNoiseLevelButtons)
        b->setEnabled(enabled);
}

// Unchecks and enables the preset buttons and hides the levels, but keeps which level is checked;
// resetDenoiseAutoLevel sets that.
void HDRPostProcessingDockWidget::resetNoiseAnalysis()
{
    m_pDeNoiseShowButton->setChecked(false);
    MP_SetDeNoiseShow(0);
    for (QPushButton* b : {m_pDeNoiseAutoButton, m_pDeNoiseSharpenAutoButton, m_pDeNoiseOriginalButton}) {
        b->setEnabled(true);
        b->setChecked(false);
    }
    for (QPushButton* b : m_pDeNoiseLevelButtons) {
        b->setEnabled(true);
        b->hide();
    }
    m_pColorNoiseCaption->hide();
    m_pColorNoiseValue->hide();
}

void HDRPostProcessingDockWidget::resetDenoiseView()
{
    checkExactly(m_pDeNoiseViewButtons, 0);
    m_pDifferenceSlider->hide();
}

// Back to the middle level, the initial state.
void HDRPostProcessingDockWidget::resetDenoiseAutoLevel() { checkExactly(m_pDeNoiseLevelButtons, 1); }

void HDRPostProcessingDockWidget::resetDenoiseRgbButtons()
{
    // Checks weight preset 9 and applies its 0.3, 0.5, 0.2 weights.
    checkExactly(m_pDeNoiseRGBButtons, 9);
    applyLuminanceWeightPreset(9);
}
