/*
 * Builds and drives the RAW development options dialog. The constructor lays out an image-type
 * row, two columns of option groups and a bottom button row. It then wires their signals, applies
 * defaults through defaultClicked and finally restores stored widget states under "rawdev", so
 * stored values override the defaults. showEvent swaps in its own info-dock HTML and loads the
 * panorama flag, and confirmClicked writes that flag back and closes. done restores the info dock,
 * saves the widget states, hands the deghost settings to rawHost() and emits closed.
 */
#include "HDRRAWDevelopmentWindow.h"

#include "RawCameraList.h"
#include "RawDevelopmentWidgets.h"
#include "RawHost.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/MainWindowLink.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Set at the end of the constructor. The destructor clears it only while it still points to that
// window, so a newer window's registration survives an older window's destruction.
HDRRAWDevelopmentWindow* g_pRawDevelopmentWindow = nullptr;

using namespace RawDevelopmentWidgets;

HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    initRawResources();
    setWindowIcon(QIcon::fromTheme("rawdevelopment", QIcon()));
    setWindowTitle(tr("RAW-Entwicklung mireval"));
    // SetFixedSize makes the dialog take its layout's size hint and blocks manual resizing, so
    // showing or hiding groups changes the window size.
    mainLayout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* main = new QVBoxLayout;
    mainLayout()->addLayout(main);
    // The image-type group spans the full width above the two columns, and the bottom row is added
    // last, below them.
    createImageTypeGroup(main);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setAlignment(Qt::AlignTop);
    right->setAlignment(Qt::AlignTop);
    columns->addLayout(left);
    columns->addLayout(right);
    createScaleGroup(left);
    createColorspaceGroup(left);
    createWhiteBalanceGroup(left);
    createRawOptionsGroup(left);
    createDenoiseGroup(right);
    createOptimizeGroup(right);
    createAlignmentGroup(right);
    createDeGhostGroup(right);
    createBottomRow(main);

    // These connections need the widgets created above, so they must follow the create* calls. The
    // quality handlers keep their buttons mutually exclusive.
    for (QPushButton* b : m_pTypButtons)
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::imageTypeClicked);
    for (QPushButton* b : m_pDenoiseQualityButtons)
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::denoiseQualityClicked);
    for (QPushButton* b : m_pAlignmentQualityButtons)
        connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::alignQualityClicked);
    for (QCheckBox* c :
         {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
          m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        connect(c, &QCheckBox::toggled, this, &HDRRAWDevelopmentWindow::alignmentAlgorithmSelected);
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this,
            &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this,
            &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    connect(m_pDefaultButton, &QPushButton::clicked, this,
            &HDRRAWDevelopmentWindow::defaultClicked);
    connect(m_pConfirmButton, &QPushButton::clicked, this,
            &HDRRAWDevelopmentWindow::confirmClicked);
    connectWhiteBalance();

    // Defaults are applied after connectWhiteBalance, so the list selection they make reaches the
    // white-balance handlers.
    defaultClicked();
    adjustSize();
    // Registered before restoreWidgetStates, the last step, so stored states replace the defaults
    // just applied.
    g_pRawDevelopmentWindow = this;
    m_pConfirmButton->setFocus(Qt::OtherFocusReason);
    addInfoArea();
    restoreWidgetStates("rawdev");
}

HDRRAWDevelopmentWindow::~HDRRAWDevelopmentWindow()
{
    if (g_pRawDevelopmentWindow == this)
        g_pRawDevelopmentWindow = nullptr;
}

// All nine buttons stay in m_pTypButtons even when hidden, so imageTypeClicked and defaultClicked
// still reach them.
void HDRRAWDevelopmentWindow::createImageTypeGroup(QBoxLayout* column)
{
    m_pImageTypeGroupBox = makeGroup(this, "m_pImageTypeGroupBox", tr("ImageType"),
                                     tr("Tooltip Groupbox ImageType"), false, Qt::Horizontal);
    m_pImageTypeGroupBox->layout()->setSpacing(3);
    m_pImageTypeGroupBox->layout()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    static const char* const icons[9] = {
        "ImageType_01_Landschaft", "ImageType_02_Architektur", "ImageType_03_Nachtaufnahme",
        "ImageType_04_Portrait",   "ImageType_05_Gewoelbe",    "ImageType_06_Innenraum",
        "ImageType_07_Botanik",    "ImageType_08_Gewaesser",   "ImageType_09_Makroaufnahme"};
    static const char* const tips[9] = {QT_TR_NOOP("Tooltip ImageType Landschaft"),
                                        QT_TR_NOOP("Tooltip ImageType Architektur"),
                                        QT_TR_NOOP("Tooltip ImageType Nachtaufnahme"),
                                        QT_TR_NOOP("Tooltip ImageType Portrait"),
                                        QT_TR_NOOP("Tooltip ImageType alteGewölbe"),
                                        QT_TR_NOOP("Tooltip ImageType Innenaufnahmen"),
                                        QT_TR_NOOP("Tooltip ImageType Botanik"),
                                        QT_TR_NOOP("Tooltip ImageType Gewaesser"),
                                        QT_TR_NOOP("Tooltip ImageType Makroaufnahme")};
    // Object names are 1-based (index 0 becomes Typ1Button), while icons and tips share the
    // 0-based index.
    for (int i = 0; i < 9; ++i) {
        QPushButton* b = makeToggleButton(m_pImageTypeGroupBox, QString("Typ%1Button").arg(i + 1),
                                          QString(), tr(tips[i]), 44, 34);
        b->setIcon(QIcon::fromTheme(icons[i], QIcon()));
        m_pImageTypeGroupBox->layout()->addWidget(b);
        m_pTypButtons[i] = b;
    }
    // Buttons at indices 2, 6 and 7 are hidden; the whole group is hidden right after as well.
    for (int hidden : {2, 6, 7})
        m_pTypButtons[hidden]->hide();
    column->addWidget(m_pImageTypeGroupBox, 0, Qt::AlignLeft);
    m_pImageTypeGroupBox->hide();
}

// Percentage from 10 to 400 in steps of 10 without decimals. defaultClicked sets 100 % and combo
// index 4, "O-Spline". The group is created hidden.
void HDRRAWDevelopmentWindow::createScaleGroup(QBoxLayout* column)
{
    m_pScaleGroupBox = makeGroup(this, "m_pScaleGroupBox", tr("Skalierung"),
                                 tr("RAW Skalierung Groupbox"), false, Qt::Horizontal);
    m_pScaleSpinBox = new QDoubleSpinBox(m_pScaleGroupBox);
    m_pScaleSpinBox->setObjectName("m_pScaleSpinBox");
    m_pScaleSpinBox->setDecimals(0);
    m_pScaleSpinBox->setSuffix(" %");
    m_pScaleSpinBox->setAccelerated(true);
    m_pScaleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScaleSpinBox->setRange(10, 400);
    m_pScaleSpinBox->setSingleStep(10);
    m_pScaleSpinBox->setFixedSize(80, 24);
    m_pScaleSpinBox->setToolTip(richToolTip(tr("RAW Skalierung Spinbox")));
    m_pScaleComboBox = makeCombo(m_pScaleGroupBox, "m_pScaleComboBox", tr("RAW Skalierung Methode"),
                                 {tr("1st order BSpline"), tr("bilinear"), tr("cubic bspline"),
                                  tr("cubic"), tr("O-Spline"), tr("sinc filter")});
    m_pScaleComboBox->setMaxVisibleItems(6);
    m_pScaleComboBox->setFixedSize(175, 24);
    m_pScaleGroupBox->layout()->addWidget(m_pScaleSpinBox);
    m_pScaleGroupBox->layout()->addWidget(m_pScaleComboBox);
    column->addWidget(m_pScaleGroupBox);
    m_pScaleGroupBox->hide();
}

// The QT_TR_NOOP entries are only marked for translation; tr(s) translates them when the list is
// built.
void HDRRAWDevelopmentWindow::createColorspaceGroup(QBoxLayout* column)
{
    m_pColorspaceGroupBox = makeGroup(this, "m_pColorspaceGroupBox", tr("Farbraum"),
                                      tr("RAW Farbraum Groupbox"), true, Qt::Vertical);
    m_pColorspaceGroupBox->layout()->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    QStringList items;
    static const char* const spaces[16] = {
        QT_TR_NOOP("Colorspace sRGB"),           QT_TR_NOOP("Colorspace Adobe RGB"),
        QT_TR_NOOP("Colorspace ProPhoto RGB"),   QT_TR_NOOP("Colorspace Apple RGB"),
        QT_TR_NOOP("Colorspace Best RGB"),       QT_TR_NOOP("Colorspace Wide Gamut RGB"),
        QT_TR_NOOP("Colorspace Colormatch RGB"), QT_TR_NOOP("Colorspace NTSC RGB"),
        QT_TR_NOOP("Colorspace PAL/SECAM RGB"),  QT_TR_NOOP("Colorspace Beta RGB"),
        QT_TR_NOOP("Colorspace Bruce RGB"),      QT_TR_NOOP("Colorspace CIE RGB"),
        QT_TR_NOOP("Colorspace Don RGB 4"),      QT_TR_NOOP("Colorspace ECI RGB"),
        QT_TR_NOOP("Colorspace Ekta Space PS5"), QT_TR_NOOP("Colorspace SMPTE-C RGB")};
    for (const char* s : spaces)
        items << tr(s);
    m_pColorspaceComboBox =
        makeCombo(m_pColorspaceGroupBox, "m_pColorspaceComboBox", tr("RAW Farbraum"), items);
    // 24 visible items let all sixteen colour spaces show without scrolling. defaultClicked
    // selects index 1, Adobe RGB.
    m_pColorspaceComboBox->setMaxVisibleItems(24);
    m_pColorspaceComboBox->setFixedWidth(280);
    m_pColorspaceGroupBox->layout()->addWidget(m_pColorspaceComboBox);
    column->addWidget(m_pColorspaceGroupBox);
}

void HDRRAWDevelopmentWindow::createRawOptionsGroup(QBoxLayout* column)
{
    m_pRAWOptionsGroupBox = makeGroup(this, "m_pRAWOptionsGroupBox", tr("RAW-Optionen"),
                                      tr("RAW Optionen Groupbox"), false, Qt::Vertical);
    m_pRAWOptionsGroupBox->layout()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pRAWOptimizeCheckBox =
        makeCheckBox(m_pRAWOptionsGroupBox, "m_pRAWOptimizeCheckBox", tr("automatische Optimieren"),
                     tr("tooltip RAW auto-Optimize "));
    m_pOrientationCheckBox =
        makeCheckBox(m_pRAWOptionsGroupBox, "m_pOrientationCheckBox", tr("automatische Drehung"),
                     tr("RAW Exif Orientation Automatic Rotate"));
    column->addWidget(m_pRAWOptionsGroupBox);
}

// The three quality buttons are created hidden, and so is the group.
void HDRRAWDevelopmentWindow::createDenoiseGroup(QBoxLayout* column)
{
    m_pDenoiseGroupBox = makeGroup(this, "m_pDenoiseGroupBox", tr("Entrauschen"),
                                   tr("RAW DeNoise Groupbox"), true, Qt::Vertical);
    m_pDenoiseGroupBox->layout()->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const QString captions[3] = {tr("Qualität normal"), tr("Qualität hoch"), tr("Qualität ultra")};
    const QString tips[3] = {tr("Tooltip DeNoise Quality normal"),
                             tr("Tooltip DeNoise Quality hoch"),
                             tr("Tooltip DeNoise Quality ultra")};
    for (int i = 0; i < 3; ++i) {
        m_pDenoiseQualityButtons[i] =
            makeToggleButton(m_pDenoiseGroupBox, QString("m_pDenoiseQualityButton%1").arg(i + 1),
                             captions[i], tips[i], -1, 22);
        m_pDenoiseQualityButtons[i]->hide();
    }
    m_pDenoiseSlider =
        makeSlider(m_pDenoiseGroupBox, "m_pDenoiseSlider", tr("Schärfe"), tr("scharf"), tr("weich"),
                   "%", 1, 100, tr("RAW DeNoise Slider Schärfe"));
    // resetToDefault in defaultClicked brings the slider back to this 25 %.
    m_pDenoiseSlider->setDefaultValue(25);
    m_pDenoiseDarkCheckBox =
        makeCheckBox(m_pDenoiseGroupBox, "m_pDenoiseDarkCheckBox",
                     tr("dunkle Bilder stärker entrauschen"), tr("RAW DeNoise dunklere Bilder"));
    m_pDenoiseHotPixelCheckBox =
        makeCheckBox(m_pDenoiseGroupBox, "m_pDenoiseHotPixelCheckBox", tr("Hotpixel korrigieren"),
                     tr("RAW DeNoise HotPixel"));
    column->addWidget(m_pDenoiseGroupBox);
    m_pDenoiseGroupBox->hide();
}

void HDRRAWDevelopmentWindow::createOptimizeGroup(QBoxLayout* column)
{
    m_pOptimizeGroupBox = makeGroup(this, "m_pOptimizeGroupBox", tr("Optimierung der Belichtung"),
                                    tr("RAW Optimize Groupbox"), true, Qt::Vertical);
    m_pOptimizeGroupBox->layout()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_pOptimizeExposureCheckBox =
        makeCheckBox(m_pOptimizeGroupBox, "m_pOptimizeExposureCheckBox",
                     tr("Belichtung optimieren"), tr("RAW Optimize Belichtung optimieren"));
    m_pOptimizeDarkGreyCheckBox =
        makeCheckBox(m_pOptimizeGroupBox, "m_pOptimizeDarkGreyCheckBox",
                     tr("dunkle Bereiche farblich optimieren"), tr("RAW Optimize Darkgrey"));
    m_pOptimizeLightsCheckBox =
        makeCheckBox(m_pOptimizeGroupBox, "m_pOptimizeLightsCheckBox",
                     tr("Details in Lichtern extrahieren"), tr("RAW Optimize Lights"));
    m_pOptimizeUseSensorDataCheckBox =
        makeCheckBox(m_pOptimizeGroupBox, "m_pOptimizeUseSensorDataCheckBox",
                     tr("original Sensordaten verwenden (RAW)"), tr("RAW Optimize SensorData"));
    column->addWidget(m_pOptimizeGroupBox);
    m_pOptimizeGroupBox->hide();
}

// Accuracy runs from 1 to 100 % and search radius from 0 to 100 px. The five correction check
// boxes are connected to alignmentAlgorithmSelected in the constructor.
void HDRRAWDevelopmentWindow::createAlignmentGroup(QBoxLayout* column)
{
    QGroupBox* g = makeGroup(this, "m_pAlignmentGroupBox", tr("Ausrichtung"),
                             tr("RAW Alignment Groupbox"), true, Qt::Vertical);
    m_pAlignmentGroupBox = g;
    g->layout()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const QString captions[4] = {tr("Qualität schnell"), tr("Qualität normal"), tr("Qualität hoch"),
                                 tr("Qualität ultra")};
    const QString tips[4] = {tr("Tooltip Align Quality low"), tr("Tooltip Align Quality normal"),
                             tr("Tooltip Align Quality high"), tr("Tooltip Align Quality Ultra")};
    for (int i = 0; i < 4; ++i) {
        m_pAlignmentQualityButtons[i] = makeToggleButton(
            g, QString("m_pAlignmentQualityButton%1").arg(i + 1), captions[i], tips[i], -1, 22);
        m_pAlignmentQualityButtons[i]->hide();
    }
    m_pAlignmentAutoCropCheckBox = makeCheckBox(g, "m_pAlignmentAutoCropCheckBox",
                                                tr("automatischer Beschnitt ausgerichteter Bilder"),
                                                tr("RAW automatischer Beschnitt"));
    m_pAlignmentReduceArtifactsComboBox = makeCombo(
        g, "m_pAlignmentReduceArtifactsComboBox",
        tr("RAW tooltip Ausrichtungsartefakte reduzieren"),
        {tr("Interpolation keine"), tr("Interpolation linear"), tr("Interpolation quadratisch"),
         tr("Interpolation kubisch"), tr("Interpolation S-Kurve"),
         tr("Interpolation S-Kurve quadratisch"), tr("Interpolation S-Kurve kubisch")});
    g->layout()->addWidget(m_pAlignmentReduceArtifactsComboBox);
    g->layout()->addWidget(makeTransparentSpacer(g));
    m_pAlignmentDisplacementCheckBox =
        makeCheckBox(g, "m_pAlignmentDisplacementCheckBox", tr("Verschiebung korrigieren"),
                     tr("RAW Align Verschiebung"));
    m_pAlignmentRotateCheckBox = makeCheckBox(
        g, "m_pAlignmentRotateCheckBox", tr("Kamerarotation korrigieren"), tr("RAW Align Rotate"));
    m_pAlignmentZoomCheckBox = makeCheckBox(g, "m_pAlignmentZoomCheckBox",
                                            tr("Kamerazoom korrigieren"), tr("RAW Align Rotate"));
    m_pAlignmentDetailCheckBox =
        makeCheckBox(g, "m_pAlignmentDetailCheckBox", tr("Bewegung/ Scherung/ Drehung korrigieren"),
                     tr("RAW Align Ghosting/Details"));
    m_pAlignmentMicroDetailsCheckBox =
        makeCheckBox(g, "m_pAlignmentMicroDetailsCheckBox", tr("Mikrodetails korrigieren"),
                     tr("RAW Align Mikrodetails"));
    m_pAlignmentAccuracySlider =
        makeSlider(g, "m_pAlignmentAccuracySlider", tr("Genauigkeit"), tr("gering"), tr("hoch"),
                   "%", 1, 100, tr("RAW Align Genauigkeit Slider"));
    m_pAlignmentSearchRadiusSlider =
        makeSlider(g, "m_pAlignmentSearchRadiusSlider", tr("Suchradius"), tr("gering"), tr("hoch"),
                   "px", 0, 100, tr("RAW Align Suchradius Slider"));
    g->layout()->addWidget(makeTransparentSpacer(g));
    m_pAlignmentAlignGeneticCheckBox =
        makeCheckBox(g, "m_pAlignmentAlignGeneticCheckBox", tr("genetischen Algorithmus verwenden"),
                     tr("RAW genetischer Algorithmus"));
    column->addWidget(g);
    g->hide();
}

void HDRRAWDevelopmentWindow::createDeGhostGroup(QBoxLayout* column)
{
    QGroupBox* g = makeGroup(this, "m_pDeGhostGroupBox", tr("Geisterbildkorrektur"),
                             tr("RAW DeGhost Groupbox"), true, Qt::Vertical);
    m_pDeGhostGroupBox = g;
    g->layout()->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    // The cast relies on makeGroup giving the group a box layout, so that the local check box and
    // combo can share one horizontal row above the sliders.
    static_cast<QBoxLayout*>(g->layout())->addLayout(row);
    m_pDeGhostLocalCheckBox = makeCheckBox(g, "m_pDeGhostLocalCheckBox", tr("use local MTB"),
                                           tr("tooltip use local MTB"), row);
    m_pDeGhostLocalComboBox = makeCombo(g, "m_pDeGhostLocalComboBox", tr("LocalMTB Method"),
                                        {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"),
                                         tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    row->addWidget(m_pDeGhostLocalComboBox);
    // Blend intensity goes up to 200 %, while the sharpness slider below runs from 1 to 100 %.
    m_pDeGhostBlendSlider =
        makeSlider(g, "m_pDeGhostBlendSlider", tr("Intensität"), tr("schwach"), tr("stark"), "%", 0,
                   200, tr("RAW DeGhost Slider Intensität"));
    m_pDeGhostSlider = makeSlider(g, "m_pDeGhostSlider", tr("Schärfe"), tr("weich"), tr("scharf"),
                                  "%", 1, 100, tr("RAW DeGhost Slider Schärfe"));
    m_pDeGhostPanoramaCheckBox = makeCheckBox(
        g, "m_pDeGhostPanoramaCheckBox", tr("panorama checkbox"), tr("tooltip panorama checkbox"));
    column->addWidget(g);
    g->hide();
}

void HDRRAWDevelopmentWindow::createBottomRow(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignCenter | Qt::AlignBottom);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setObjectName("m_pDefaultButton");
    m_pDefaultButton->setIcon(QIcon::fromTheme("SetDefault", QIcon()));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(richToolTip(tr("RAW auf Dadazuzuwerte zurücksetzen")));
    m_pShowAgainCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAgainCheckBox->setObjectName("m_pShowAgainCheckBox");
    m_pShowAgainCheckBox->setToolTip(richToolTip(tr("Tooltip Fenster immer anzeigen")));
    m_pConfirmButton = new QPushButton(this);
    m_pConfirmButton->setObjectName("m_pConfirmButton");
    m_pConfirmButton->setIcon(QIcon::fromTheme("Continue", QIcon()));
    m_pConfirmButton->setFixedSize(34, 34);
    m_pConfirmButton->setToolTip(richToolTip(tr("RAW Bestätigen")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    // Equal stretches on both sides centre the check box between the default and confirm buttons.
    row->addStretch(1);
    row->addWidget(m_pShowAgainCheckBox, 0, Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(m_pConfirmButton, 0, Qt::AlignRight);
    column->addLayout(row);
}

// Resets every option. Each group box ends unchecked, with its inner options preset for when it is
// switched on. setChecked and setCurrentRow emit no clicked signal, so dependent state is
// refreshed by the explicit whiteBalanceSelected and updateDeGhostLocalCombo calls.
void HDRRAWDevelopmentWindow::defaultClicked()
{
    m_pScaleSpinBox->setValue(100);
    // Index 4 is "O-Spline".
    m_pScaleComboBox->setCurrentIndex(4);
    m_pDeGhostBlendSlider->resetToDefault();
    m_pShowAgainCheckBox->setChecked(false);
    m_pOrientationCheckBox->setChecked(true);
    m_pRAWOptimizeCheckBox->setChecked(false);
    for (QPushButton* b : m_pTypButtons)
        b->setChecked(false);

    m_pColorspaceGroupBox->setChecked(false);
    // Index 1 is Adobe RGB.
    m_pColorspaceComboBox->setCurrentIndex(1);

    m_pWhiteBalanceGroupBox->setChecked(false);
    m_pWhiteBalanceListWidget->setCurrentRow(0);
    // currentRowChanged fires only when the row changes, so this direct call refreshes the bar and
    // spin box even if row 0 was already current.
    whiteBalanceSelected(0);

    // Exactly one denoise quality is on: index 0, "Qualität normal".
    m_pDenoiseQualityButtons[0]->setChecked(true);
    m_pDenoiseQualityButtons[1]->setChecked(false);
    m_pDenoiseQualityButtons[2]->setChecked(false);
    m_pDenoiseGroupBox->setChecked(false);
    m_pDenoiseSlider->resetToDefault();
    m_pDenoiseDarkCheckBox->setChecked(true);
    m_pDenoiseHotPixelCheckBox->setChecked(false);

    m_pOptimizeGroupBox->setChecked(false);
    m_pOptimizeExposureCheckBox->setChecked(true);
    m_pOptimizeDarkGreyCheckBox->setChecked(false);
    m_pOptimizeLightsCheckBox->setChecked(false);
    m_pOptimizeUseSensorDataCheckBox->setChecked(true);

    m_pAlignmentGroupBox->setChecked(false);
    for (int i = 0; i < 4; ++i)
        m_pAlignmentQualityButtons[i]->setChecked(i == 1);
    for (QCheckBox* c :
         {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
          m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        c->setChecked(false);
    m_pAlignmentAccuracySlider->resetToDefault();
    m_pAlignmentSearchRadiusSlider->resetToDefault();
    m_pAlignmentAlignGeneticCheckBox->setChecked(false);
    m_pAlignmentAutoCropCheckBox->setChecked(false);
    // Index 6 is "Interpolation S-Kurve kubisch".
    m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(6);

    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    // Index 2 is "Menschen/Tiere".
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostSlider->resetToDefault();
    // Recomputes whether the local combo is enabled, since the setChecked calls above emit no
    // clicked signal.
    updateDeGhostLocalCombo();
}

// Unchecks every other type button but leaves the sender as the click left it. Clicking the
// checked button therefore clears it, leaving no type selected; at most one stays checked.
void HDRRAWDevelopmentWindow::imageTypeClicked()
{
    for (QPushButton* b : m_pTypButtons)
        if (b != sender())
            b->setChecked(false);
}

// The clicked button is forced on, so clicking the active quality keeps it checked and exactly one
// quality button stays checked.
void HDRRAWDevelopmentWindow::denoiseQualityClicked()
{
    for (QPushButton* b : m_pDenoiseQualityButtons)
        b->setChecked(b == sender());
}

// Same rule for the four alignment quality buttons.
void HDRRAWDevelopmentWindow::alignQualityClicked()
{
    for (QPushButton* b : m_pAlignmentQualityButtons)
        b->setChecked(b == sender());
}

// The genetic check box is enabled when at least one of the five correction boxes is checked. It
// runs on toggled, which fires only when a box's state actually changes.
void HDRRAWDevelopmentWindow::alignmentAlgorithmSelected()
{
    m_pAlignmentAlignGeneticCheckBox->setEnabled(
        isAlignDisplacementChecked() || isAlignRotateChecked() || isAlignZoomChecked() ||
        isAlignDetailChecked() || isAlignMicroDetailsChecked());
}

void HDRRAWDevelopmentWindow::deGhostLocalClicked() { updateDeGhostLocalCombo(); }

// Enabled only when both the deghost group and the local check box are checked; for example, group
// on with local off gives a disabled combo.
void HDRRAWDevelopmentWindow::updateDeGhostLocalCombo()
{
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() &&
                                        m_pDeGhostLocalCheckBox->isChecked());
}

// The panorama flag is written as 1 or 0 from the check box. m_bConfirmed is set before close(),
// so it is already true while the dialog closes, and showEvent resets it on the next show.
void HDRRAWDevelopmentWindow::confirmClicked()
{
    MP_SetPanoramaImage(m_pDeGhostPanoramaCheckBox->isChecked() ? 1 : 0);
    m_bConfirmed = true;
    rawHost().takeDeghostSettingsFromRawDevelopment();
    close();
}

// Restores the info-dock HTML saved by showEvent, then lets the base class finish. Widget states
// are saved under "rawdev", the key the constructor restores from, before the deghost settings are
// handed over and closed is emitted.
void HDRRAWDevelopmentWindow::done(int result)
{
    if (IMainWindowLink* link = mainWindowLink())
        link->setInfoDockHtml(m_sSavedInfoHtml);
    HDRInfoDialog::done(result);
    saveWidgetStates("rawdev");
    rawHost().takeDeghostSettingsFromRawDevelopment();
    emit closed();
}

// Saves the current info-dock help HTML before replacing it, so done can put it back. Without a
// link both steps are skipped and m_sSavedInfoHtml keeps its earlier value. The panorama check box
// is reloaded from MP_GetPanoramaImage on each show, so it follows the shared flag rather than the
// restored widget state.
void HDRRAWDevelopmentWindow::showEvent(QShowEvent* event)
{
    IMainWindowLink* link = mainWindowLink();
    if (link)
        m_sSavedInfoHtml = link->infoDockHelpHtml();
    m_bConfirmed = false;
    if (link)
        link->setInfoDockHtml(tr("HDRRAWDevelopmentWindow mireval Topic") +
                              tr("HDRRAWDevelopmentWindow mireval VERSION_NORMAL"));
    m_pDeGhostPanoramaCheckBox->setChecked(MP_GetPanoramaImage() == 1);
    HDRInfoDialog::showEvent(event);
}
