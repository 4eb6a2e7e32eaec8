/*
 * Builds and runs the stencil painter dialog: a large zoomable CStencilLabel on the left and, on
 * the right, a column with the overview, zoom, display switches and the correction-unit controls.
 * Show keeps a view of the caller's RGB48 image in m_Source, allocates a work buffer and an ARGB32
 * display buffer, runs the dialog, and frees both when it returns. pixmap rebuilds two cached
 * pixmaps when m_bPixmapDirty is set: entry 0 has the units and the optional variation mask drawn
 * in, entry 1 is the plain image. Slots that change what is drawn set that flag and then call
 * refresh, the common end of every control path, which re-lays out both labels, clamps units to
 * the image, repaints and brings the controls in line with the table.
 */
#include "CStencilPainter.h"

#include "CStencilLabel.h"
#include "StencilCorrections.h"
#include "StencilProject.h"

#include "GUI/Controls.h"
#include "GUI/FittingSize.h"
#include "GUI/HDRSlider.h"
#include "GUI/OpacityWidgets.h"
#include "GUI/Progress.h"
#include "GUI/SliderControls.h"
#include "engine/MP_Timer.h"
#include "engine/analysis/align/MP_StencilMatch.h"
#include "engine/analysis/views/MP_Display.h"

#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <cstring>
#include <iostream>

namespace {

// Call sites mark their keys with QT_TR_NOOP so they can be found for translation; the lookup
// happens here in the "CStencilPainter" context, and the result is wrapped in an H4 paragraph
// followed by an empty one.
QString wrappedTip(const char* key)
{
    return QStringLiteral("<H4><p>") + QCoreApplication::translate("CStencilPainter", key)
           + QStringLiteral("</p></H4><p></p>");
}

// Sets a checkable button; its slot runs when the state changes.
void setChecked(QAbstractButton* b, bool on) { b->setChecked(on); }

}  // namespace

CStencilPainter::CStencilPainter(QWidget* parent)
    : GUI::CDialog(parent)
{
    // Without a primary screen it falls back to 1280x1024; at 1920x1080 the fixed dialog size
    // becomes 1632x918.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1280, 1024);
    const int width = int(0.85 * screen.width());
    const int height = int(0.85 * screen.height());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Stencil Painter"));

    auto* layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The image label must exist before the project, which takes a reference to its table, and
    // before buildViewGroup, which connects the overview's signals to it.
    m_pImageLabel = new CStencilLabel(this);
    m_pImageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_pImageLabel);
    m_pProject = std::make_unique<CStencilProject>(m_pImageLabel->table());
    auto* column = new QVBoxLayout;
    layout->addLayout(column);
    buildViewGroup(column);
    buildUnitsGroup(column);
    column->addStretch();
    m_pFinishButton = new QPushButton(tr("Beenden"), this);
    m_pFinishButton->setFixedSize(172, 34);
    m_pFinishButton->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window Finish")));
    column->addWidget(m_pFinishButton);
    connect(m_pFinishButton, &QPushButton::clicked, this, &CStencilPainter::OnFinish);

    connect(m_pImageLabel, &CStencilLabel::SigUpdate, this, &CStencilPainter::OnUpdate);
    // Direct connections make OnSetNewStencil and OnCreatePixmap run inside the emit, so the
    // painter's flags are already updated when the label's code after the emit continues.
    connect(m_pImageLabel, &CStencilLabel::SigSetNewStencil, this, &CStencilPainter::OnSetNewStencil,
            Qt::DirectConnection);
    connect(m_pImageLabel, &CStencilLabel::SigToggleBestMatch, this, &CStencilPainter::OnToggleBestMatch);
    connect(m_pImageLabel, &CStencilLabel::SigCreatePixmap, this, &CStencilPainter::OnCreatePixmap,
            Qt::DirectConnection);
    // Needs every widget built, because the button changes it makes can fire toggled slots that
    // call refresh; the dialog is not yet visible here, so reset does not close it.
    reset();
}

CStencilPainter::~CStencilPainter() { freeBuffers(); }

QPushButton* CStencilPainter::button(const char* icon, QSize size, const char* tip, bool checkable)
{
    // The button shows a theme icon with no text, and its tooltip key goes through wrappedTip.
    auto* b = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), QString(), this);
    b->setFixedSize(size);
    b->setCheckable(checkable);
    b->setToolTip(wrappedTip(tip));
    return b;
}

void CStencilPainter::buildViewGroup(QVBoxLayout* column)
{
    auto* group = new QGroupBox(this);
    group->setFixedWidth(192);
    column->addWidget(group);
    auto* box = new QVBoxLayout(group);
    m_pRadarLabel = new CStencilPainterRadarLabel(this);
    // Keeps the dialog's aspect ratio, since the fixed size is already set at this point: 172 *
    // 918 / 1632 = 96.75, rounded to 97; std::max guards against a zero width.
    m_pRadarLabel->setFixedSize(172, qRound(172.0 * height() / std::max(1, width())));
    box->addWidget(m_pRadarLabel);
    connect(m_pRadarLabel, &CStencilPainterRadarLabel::SigSetZoomCenter, m_pImageLabel, &CStencilLabel::OnSetZoomCenter);
    connect(m_pRadarLabel, &CStencilPainterRadarLabel::SigWheel, m_pImageLabel, &CStencilLabel::OnWheel);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->setTracking(true);
    // A placeholder default; showEvent replaces it with the zoom position that initZoom produces.
    m_pZoomSlider->setDefaultValue(0.0f);
    m_pZoomSlider->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window Zoom")));
    box->addWidget(m_pZoomSlider);
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnZoomUpdated);
    box->addSpacing(20);
    auto* variation = new QHBoxLayout;
    box->addLayout(variation);
    m_pVariationButton = button("StencilShowVariation", QSize(34, 34),
                                QT_TR_NOOP("tooltip Stencil Window Show Variation"), true);
    variation->addWidget(m_pVariationButton);
    connect(m_pVariationButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableVariation);
    m_pIntensitySlider = new HDRSlider(this, tr("-"), tr("+"));
    // The default of half the range matches the initial m_fVariationIntensity of 0.5, which reset
    // restores.
    m_pIntensitySlider->setRange(0, 100);
    m_pIntensitySlider->setFixedWidth(104);
    m_pIntensitySlider->setSpinBoxVisible(false);
    m_pIntensitySlider->setDefaultValueNormalized(0.5f);
    m_pIntensitySlider->setControlTracking(true);
    m_pIntensitySlider->setGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"));
    m_pIntensitySlider->setToolTip(
        wrappedTip(QT_TR_NOOP("tooltip Stencil Window Variation Intensity")));
    variation->addWidget(m_pIntensitySlider);
    connect(m_pIntensitySlider, &HDRSlider::valueUpdated, this, &CStencilPainter::OnVariationIntensityUpdated);
    box->addSpacing(4);
    auto* switches = new QHBoxLayout;
    box->addLayout(switches);
    m_pStencilsButton = button("StencilActive", QSize(76, 34),
                               QT_TR_NOOP("tooltip Stencil Window Stencil Active"), true);
    switches->addWidget(m_pStencilsButton);
    connect(m_pStencilsButton, &QPushButton::toggled, this, &CStencilPainter::OnEnableStencils);
    m_pSourcesButton = button("StencilShowSources", QSize(76, 34),
                              QT_TR_NOOP("tooltip Stencil Window Show Sources"), true);
    switches->addWidget(m_pSourcesButton);
    connect(m_pSourcesButton, &QPushButton::toggled, this, &CStencilPainter::OnShowSources);

    auto* actions = new QGroupBox(this);
    actions->setFixedWidth(192);
    column->addWidget(actions);
    auto* row = new QHBoxLayout(actions);
    m_pRecalcAllButton = button("StencilRecalcAll", QSize(76, 34),
                                QT_TR_NOOP("tooltip Stencil Window Recalc All"), false);
    row->addWidget(m_pRecalcAllButton);
    connect(m_pRecalcAllButton, &QPushButton::clicked, this, &CStencilPainter::OnRecalcAll);
    m_pDeleteAllButton = button("StencilDeleteAll", QSize(76, 34),
                                QT_TR_NOOP("tooltip Stencil Window Delete All"), false);
    row->addWidget(m_pDeleteAllButton);
    connect(m_pDeleteAllButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteAll);
}

void CStencilPainter::buildUnitsGroup(QVBoxLayout* column)
{
    m_pUnitsGroup = new GUI::COpacityGroupBox(this);
    // updateControls replaces this title with the unit count.
    m_pUnitsGroup->setTitle(QStringLiteral("Placeholder"));
    m_pUnitsGroup->setFixedWidth(192);
    column->addWidget(m_pUnitsGroup);
    auto* box = new QVBoxLayout(m_pUnitsGroup);
    auto* row = new QHBoxLayout;
    box->addLayout(row);
    m_pNewStencilButton = new GUI::COpacityPushButton(this);
    m_pNewStencilButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilNew")));
    m_pNewStencilButton->setFixedSize(34, 34);
    m_pNewStencilButton->setCheckable(true);
    m_pNewStencilButton->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window New Stencil")));
    row->addWidget(m_pNewStencilButton);
    connect(m_pNewStencilButton, &QPushButton::toggled, this, &CStencilPainter::OnNewStencil);
    m_pNewSizeSlider = new GUI::CSlider(this, tr("Größe"), tr("-"), tr("+"));
    m_pNewSizeSlider->setFixedWidth(104);
    m_pNewSizeSlider->setTracking(true);
    // Slider positions and stencil sizes are converted with stencilSizeToPosition and
    // stencilSizeFromPosition, so the default is the position of kStencilDefaultSize.
    m_pNewSizeSlider->setDefaultValue(stencilSizeToPosition(kStencilDefaultSize));
    m_pNewSizeSlider->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window New Stencil Size")));
    row->addWidget(m_pNewSizeSlider);
    connect(m_pNewSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnNewSizeUpdated);
    box->addSpacing(40);
    m_pSelectedCaption = new GUI::COpacityLabel(tr("Selektierter Bereich"), this);
    m_pSelectedCaption->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    box->addWidget(m_pSelectedCaption);
    m_pSizeSlider = new GUI::CSlider(this, tr("Größe"), tr("-"), tr("+"));
    m_pSizeSlider->setFixedWidth(172);
    m_pSizeSlider->setTracking(true);
    m_pSizeSlider->setDefaultValue(stencilSizeToPosition(kStencilDefaultSize));
    m_pSizeSlider->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window Stencil Size")));
    box->addWidget(m_pSizeSlider);
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnSizeUpdated);
    // While the slider moves, only the selected unit's size changes; the match search, overlap
    // recalculation and sort wait until the control reports it has finished.
    connect(m_pSizeSlider, &GUI::CSlider::SigControlFinished, this, &CStencilPainter::OnSizeUpdateFinished);
    box->addSpacing(20);
    auto* buttons = new QHBoxLayout;
    box->addLayout(buttons);
    m_pBestMatchButton = new GUI::COpacityPushButton(this);
    m_pBestMatchButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilBestMatch")));
    GUI::setFittingFixedSize(m_pBestMatchButton, 76, 34);
    m_pBestMatchButton->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window Best Match")));
    buttons->addWidget(m_pBestMatchButton);
    connect(m_pBestMatchButton, &QPushButton::clicked, this, &CStencilPainter::OnBestMatch);
    m_pDeleteButton = new GUI::COpacityPushButton(this);
    m_pDeleteButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilDelete")));
    GUI::setFittingFixedSize(m_pDeleteButton, 76, 34);
    m_pDeleteButton->setToolTip(wrappedTip(QT_TR_NOOP("tooltip Stencil Window Delete")));
    buttons->addWidget(m_pDeleteButton);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &CStencilPainter::OnDeleteSelected);
}

// Opens only for non-null data with positive dimensions and successful allocation, and otherwise
// returns false without showing. Any close reported as eCONTROLLED_CLOSED (as reset triggers
// through CloseControlled) also yields false. The buffers are freed whatever the result, so pixmap
// returns an empty pixmap until the next Show.
bool CStencilPainter::Show(unsigned short* data, int width, int height)
{
    bool result = false;
    if (data && width > 0 && height > 0 && allocateBuffers(width, height)) {
        m_Source.set(data, QSize(width, height));
        result = GUI::CDialog::Show() != eCONTROLLED_CLOSED;
        freeBuffers();
    }
    std::cout << "CStencilPainter::Show() -> Return value: " << (result ? 1 : 0) << std::endl;
    return result;
}

void CStencilPainter::reset()
{
    // A new project frees the image a shown painter reads: close it first.
    if (isVisible())
        CloseControlled();
    // setChecked emits toggled only when the state actually changes, so each display flag is also
    // assigned directly afterwards.
    m_pImageLabel->table().resetStencils();
    m_pProject->setSwitch(true);
    m_fVariationIntensity = 0.5f;
    m_NewStencil = SStencilData();
    setChecked(m_pVariationButton, false);
    m_bVariation = false;
    setChecked(m_pStencilsButton, true);
    m_bStencilsOn = true;
    setChecked(m_pSourcesButton, false);
    m_bShowSources = false;
    m_pImageLabel->resetView();
    m_bPixmapDirty = true;
    m_bNewStencilMode = false;
    setChecked(m_pNewStencilButton, false);
}

bool CStencilPainter::allocateBuffers(int width, int height)
{
    // Freeing first makes a second call replace the old buffers instead of adding to them.
    freeBuffers();
    if (width <= 0 || height <= 0)
        return false;
    try {
        // Sized in 64 bits so large images do not overflow int: 4000x3000 gives 36,000,000 work
        // elements (three channels) and 12,000,000 display elements.
        m_Work.Create(uint64_t(width) * uint64_t(height) * 3u);
        m_Display.Create(uint64_t(width) * uint64_t(height));
    } catch (const std::bad_alloc&) {
        // A partial allocation is undone, so the buffers are either all present or all absent.
        freeBuffers();
        return false;
    }
    // The holders start empty; pixmap fills them on its first call.
    m_apPixmap[0] = std::make_unique<CThreadSafePixmap>(nullptr);
    m_apPixmap[1] = std::make_unique<CThreadSafePixmap>(nullptr);
    return true;
}

void CStencilPainter::freeBuffers()
{
    // Called from allocateBuffers, Show and the destructor; dropping m_Source makes pixmap return
    // empty until Show sets it again.
    m_apPixmap[0].reset();
    m_apPixmap[1].reset();
    m_Work.Destroy();
    m_Display.Destroy();
    m_Source.reset();
}

QPixmap CStencilPainter::pixmap(int index)
{
    // Any index other than 0 or 1, or missing buffers or source, yields an empty pixmap and leaves
    // the dirty flag set.
    if (index < 0 || index >= 2 || !m_Work.Data() || !m_Display.Data() || !m_apPixmap[0] || !m_apPixmap[1]
        || !m_Source.isValid())
        return QPixmap();
    const int w = m_Source.width, h = m_Source.height;
    const auto* source = static_cast<const uint16_t*>(m_Source.data);
    // Both entries are rebuilt together: when the flag is set, or individually when an entry is
    // still null.
    for (int e = 0; e < 2; ++e) {
        if (!m_bPixmapDirty && !m_apPixmap[e]->pixmap.isNull())
            continue;
        // Each pass starts from a fresh copy of the caller's image, so stencils drawn for entry 0
        // never leak into entry 1, and the caller's buffer is only read.
        std::memcpy(m_Work.Data(), source, size_t(w) * size_t(h) * 3u * sizeof(uint16_t));
        if (e == 0 && m_bStencilsOn) {
            const SCompactStencils& c = m_pImageLabel->table().compactStencils();
            drawStencils(c, w, h, m_Work.Data(), source);
        }
        // The mask is applied after the stencils, in place on the work buffer.
        if (e == 0 && m_bVariation)
            MP_PrepareStencilMask(m_fVariationIntensity, w, h, m_Work.Data(), m_Work.Data());
        MP_RGB48ToARGB32(w, h, m_Work.Data(), m_Display.Data());
        // The QImage wraps the display buffer with a stride of 4 bytes per pixel, so rows are w *
        // 4 bytes, and the display buffer is reused for both entries.
        QImage image(reinterpret_cast<uchar*>(m_Display.Data()), w, h, w * 4, QImage::Format_ARGB32);
        m_apPixmap[e]->create(&image);
    }
    m_bPixmapDirty = false;
    return m_apPixmap[index]->pixmap;
}

void CStencilPainter::refresh()
{
    // The geometry is updated first, so clamping and painting use the current zoom and the current
    // size.
    m_pImageLabel->updateGeometry();
    // Goes through every slot up to MAX_STENCIL_UNITS, inactive ones included.
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i)
        m_pImageLabel->table().unit(i).clampToImage();
    m_pImageLabel->repaint();
    m_pRadarLabel->updateGeometry();
    m_pRadarLabel->repaint();
    updateControls();
}

void CStencilPainter::updateControls()
{
    const CStencilTable& table = m_pImageLabel->table();
    const int n = table.activeCount();
    const bool edit = m_pImageLabel->canEdit();
    const float opacity = edit ? 1.0f : 0.25f;
    m_pUnitsGroup->opacity = m_pSelectedCaption->opacity = opacity;
    m_pNewStencilButton->opacity = m_pBestMatchButton->opacity = m_pDeleteButton->opacity = opacity;
    m_pNewSizeSlider->setOpacity(opacity);
    m_pSizeSlider->setOpacity(opacity);
    m_pUnitsGroup->update();

    const int selected = table.selectedIndex();
    // Editing the selected unit requires edit permission, new-stencil mode off and a selection
    // inside the table.
    const bool unitSelected = edit && !m_bNewStencilMode && selected >= 0 && selected < MAX_STENCIL_UNITS;
    m_pNewSizeSlider->setEnabledParts(edit && m_bNewStencilMode);
    if (unitSelected)
        m_pSizeSlider->setValue(stencilSizeToPosition(table.stencilData(selected).m_fSize), true);
    m_pSizeSlider->setEnabledParts(unitSelected);
    m_pDeleteButton->setEnabled(unitSelected);
    // Short-circuiting keeps stencilData from being read with an index of -1; the button stays
    // disabled while the unit is already a best match.
    m_pBestMatchButton->setEnabled(unitSelected && !table.stencilData(selected).m_bBestMatch);
    // A new unit can be placed only while free slots remain.
    m_pNewStencilButton->setEnabled(edit && n < MAX_STENCIL_UNITS);

    m_pZoomSlider->setValue(m_pImageLabel->zoomPosition(), true);
    m_pIntensitySlider->setEnabledSilently(m_bVariation);
    m_pIntensitySlider->setValueNormalizedSilently(m_fVariationIntensity);
    // With three active units the title reads "Korrektureinheiten", two spaces, then "( 3/"
    // followed by MAX_STENCIL_UNITS and " )".
    m_pUnitsGroup->setTitle(tr("Korrektureinheiten") + QStringLiteral("  ")
                            + QString::asprintf("( %i/%i )", n, MAX_STENCIL_UNITS));
    m_pNewSizeSlider->setValue(stencilSizeToPosition(m_NewStencil.m_fSize), true);
    m_pRecalcAllButton->setEnabled(n > 0);
    m_pDeleteAllButton->setEnabled(n > 0);
}

// Does nothing when no unit is selected. Any resize sets the unit back to best-match mode. With
// finished false, only the size is stored (while the slider is dragged). With finished true, the
// unit is matched, overlapping units are recalculated and the table is sorted by size.
void CStencilPainter::applySelectedSize(bool finished)
{
    CStencilTable& table = m_pImageLabel->table();
    const int slot = table.selectedIndex();
    if (slot < 0)
        return;
    SStencilData data = table.stencilData(slot);
    data.m_bBestMatch = 1;
    data.m_fSize = stencilSizeFromPosition(m_pSizeSlider->value());
    table.setStencilData(slot, data);
    if (finished) {
        table.findBestMatch(slot);
        table.recalcOverlapping(slot);
        table.sortBySize();
    }
}

void CStencilPainter::applyBestMatch(bool toggle)
{
    CStencilTable& table = m_pImageLabel->table();
    const int slot = table.selectedIndex();
    if (slot < 0)
        return;
    SStencilData data = table.stencilData(slot);
    // With toggle false the flag always becomes true. With toggle true it flips: an existing 1
    // gives !(true && 1), which is false. The search runs only when the result is true.
    data.m_bBestMatch = !(toggle && data.m_bBestMatch);
    table.setStencilData(slot, data);
    if (data.m_bBestMatch) {
        table.findBestMatch(slot);
        table.recalcOverlapping(slot);
    }
}

bool CStencilPainter::confirm(const char* title, const char* text, const char* suppressedLine)
{
    // The prompt appears only when a callback is set and returns true; otherwise the line is
    // logged and the action proceeds as if confirmed.
    if (m_SafetyPrompts && m_SafetyPrompts()) {
        // The title and text were marked with QT_TR_NOOP by the caller and are translated here.
        HDRMessageBox box(this, QMessageBox::Question, tr(title), tr(text), tr("Ja"), tr("Nein"));
        box.exec();
        return box.isAccepted();
    }
    std::cout << suppressedLine << std::endl;
    return true;
}

void CStencilPainter::OnUpdate() { refresh(); }

// Checking the button fires OnNewStencil only on a state change; that clears the selection when
// switching on and then refreshes.
void CStencilPainter::OnSetNewStencil(bool on)
{
    m_bNewStencilMode = on;
    setChecked(m_pNewStencilButton, on);
}

// Only marks the pixmaps; the rebuild happens on the next pixmap call.
void CStencilPainter::OnCreatePixmap() { m_bPixmapDirty = true; }

void CStencilPainter::OnZoomUpdated()
{
    m_pImageLabel->setZoomPosition(m_pZoomSlider->value());
    refresh();
}

void CStencilPainter::OnEnableVariation(bool on)
{
    m_bVariation = on;
    m_bPixmapDirty = true;
    refresh();
}

void CStencilPainter::OnVariationIntensityUpdated()
{
    m_fVariationIntensity = m_pIntensitySlider->valueNormalized();
    m_bPixmapDirty = true;
    refresh();
}

void CStencilPainter::OnEnableStencils(bool on)
{
    m_bStencilsOn = on;
    m_bPixmapDirty = true;
    refresh();
}

void CStencilPainter::OnShowSources(bool on)
{
    m_bShowSources = on;
    m_bPixmapDirty = true;
    refresh();
}

void CStencilPainter::OnRecalcAll()
{
    CStencilTable& table = m_pImageLabel->table();
    const int n = table.activeCount();
    if (n > 0) {
        // The progress object lives until the end of this block.
        auto progress = std::make_unique<HDRProgressThread>(1, 0);
        beginProgressLevel(19, false);
        setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Neuberechnung"));
        const double start = MP_GetPerfCounter();
        int done = 0;
        // Progress is reported after every slot as the number of active units done so far divided
        // by n. With n = 2 and active slots 0 and 5, it reads 0.5 from slot 0 through slot 4 and
        // 1.0 from slot 5 on.
        for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
            if (table.unit(i).m_bActive) {
                table.findBestMatch(i);
                table.recalcOverlapping(i);
                ++done;
            }
            progressFraction(19, float(done) / float(n));
        }
        std::cout << "OnRecalcAll: " << MP_GetElapsedMs(start) << " ms" << std::endl;
        QThread::msleep(250);
    }
    refresh();
}

void CStencilPainter::OnDeleteAll()
{
    // When the user declines, the table and the pixmaps stay unchanged.
    if (!confirm(QT_TR_NOOP("Alle Korrekturen löschen"),
                 QT_TR_NOOP("Sollen alle Korrekturen wirklich gelöscht werden?"),
                 "CStencilPainter::OnDeleteAll() -> Security query suppressed."))
        return;
    m_pImageLabel->table().resetStencils();
    m_bPixmapDirty = true;
    refresh();
}

void CStencilPainter::OnDeleteSelected()
{
    if (!confirm(QT_TR_NOOP("Korrektur löschen"),
                 QT_TR_NOOP("Soll die ausgewählte Korrektur wirklich gelöscht werden?"),
                 "CStencilPainter::OnDeleteSelected() -> Security query suppressed."))
        return;
    m_pImageLabel->table().deleteSelected();
    refresh();
}

void CStencilPainter::OnNewStencil(bool on)
{
    // Switching on clears the selection, so the selected-unit controls turn off while a new unit
    // is being placed.
    if (on)
        m_pImageLabel->table().clearSelection();
    m_bNewStencilMode = on;
    refresh();
}

void CStencilPainter::OnNewSizeUpdated()
{
    m_NewStencil.m_fSize = stencilSizeFromPosition(m_pNewSizeSlider->value());
    refresh();
}

void CStencilPainter::OnSizeUpdated()
{
    applySelectedSize(false);
    refresh();
}

void CStencilPainter::OnSizeUpdateFinished()
{
    applySelectedSize(true);
    refresh();
}

void CStencilPainter::OnBestMatch()
{
    applyBestMatch(false);
    refresh();
}

void CStencilPainter::OnToggleBestMatch()
{
    applyBestMatch(true);
    refresh();
}

void CStencilPainter::OnFinish() { accept(); }

void CStencilPainter::OnSelectOther(int forward)
{
    // Any nonzero value of forward counts as forward.
    m_pImageLabel->table().selectOther(m_pImageLabel->table().selectedIndex(), forward != 0);
    refresh();
}

void CStencilPainter::OnMoveStencil(int index)
{
    CStencilTable& table = m_pImageLabel->table();
    const int slot = table.selectedIndex();
    if (slot >= 0) {
        // stencilMoveStep turns the index into an x/y step for the selected unit's target.
        const QPoint step = stencilMoveStep(index);
        table.unit(slot).moveTarget(step.x(), step.y());
        // The match and the overlaps are recomputed only when the moved unit is active. The
        // pixmaps are marked dirty even when nothing is selected.
        if (table.unit(slot).m_bActive) {
            table.findBestMatch(slot);
            table.recalcOverlapping(slot);
        }
    }
    m_bPixmapDirty = true;
    refresh();
}

void CStencilPainter::OnSizePlus()
{
    // Both size sliders step once; updateControls decides which of them is enabled, by new-stencil
    // mode or by a selected unit.
    m_pNewSizeSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_pSizeSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CStencilPainter::OnSizeMinus()
{
    m_pNewSizeSlider->triggerAction(QAbstractSlider::SliderSingleStepSub);
    m_pSizeSlider->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void CStencilPainter::enterEvent(QEnterEvent* event)
{
    // Sets the painter's public pointer-inside flag, which its own control updates read.
    m_bPointerInside = true;
    refresh();
    GUI::CDialog::enterEvent(event);
}

void CStencilPainter::leaveEvent(QEvent* event)
{
    // For a top-level dialog, geometry() is in screen coordinates, so the flag is cleared only
    // when the global cursor really is outside the dialog.
    if (!geometry().contains(QCursor::pos())) {
        m_bPointerInside = false;
        refresh();
    }
    GUI::CDialog::leaveEvent(event);
}

void CStencilPainter::showEvent(QShowEvent* event)
{
    // Every show starts from a reset view, dirty pixmaps and new-stencil mode off. The zoom
    // slider's default becomes the initial zoom position, so resetting the slider returns to it.
    m_pImageLabel->resetView();
    m_bPixmapDirty = true;
    m_bNewStencilMode = false;
    setChecked(m_pNewStencilButton, false);
    m_pImageLabel->initZoom();
    m_pZoomSlider->setDefaultValue(m_pImageLabel->zoomPosition());
    refresh();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}
