/*
 * Builds and runs a modal crop dialog with an aspect row, a CCropLabel showing the current host
 * image with a movable selection, a subtitle row and Reset/accept/cancel buttons. Each control
 * slot writes into the shared m_Data or m_Aspect and then calls Update. Update re-renders the
 * canvas through MP_UI_DrawCropView. When flag bit 1 is set it also refreshes the controls'
 * enabled states, and bit 2 additionally lets focus leave the value boxes. showEvent reads the
 * image size, enables the selection only for large enough images and resets everything. Show runs
 * the dialog and, on acceptance, copies the frame and text settings into an SCropResult.
 */
#include "CCropWindow.h"

#include "CCropLabel.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"
#include "ViewsResources.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Controls.h"
#include "GUI/FittingSize.h"
#include "GUI/Helpers.h"
#include "engine/analysis/views/MP_Display.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

// Stored in m_Data.fHelperFraction when helper button 1 or 3 is chosen.
constexpr float kGoldenFraction = 0.381966f;
// Stored in m_Data.fHelperFraction when helper button 2 is chosen.
constexpr float kThirdFraction = 0.3333334f;
// Shrinks both step buttons of the spin boxes to zero size, so aspect values can only be typed.
const char* const kHiddenArrows =
    "QDoubleSpinBox::up-button { width: 0px; height: 0px; } QDoubleSpinBox::down-button { width: "
    "0px; height: 0px; }";

// Added at both ends of the aspect row; the two expanding spacers split the leftover width and
// keep the controls between them centred. The layout that adds the item owns it.
QSpacerItem* edgeSpacer()
{
    return new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

}  // namespace

// The window is fixed at 80% of the primary screen. Handles scale with screen width: 1440 px gives
// 3, 2880 px gives 6, and anything narrower than about 1440 px still gives at least 3.
CCropWindow::CCropWindow(QWidget* parent, int mode) : GUI::CDialog(parent), m_iMode(mode)
{
    initViewsResources();
    // Starts with no aspect constraint; the width and height of -1 mean no typed ratio.
    m_Aspect.Set(-1.0f, -1.0f, CAspectRatio::eFREE);
    m_Aspect.SetPreset(CAspectRatio::eFREE);
    const QSize screen = primaryScreenSize();
    m_iWidth = int(0.8 * screen.width());
    m_iHeight = int(0.8 * screen.height());
    m_iHandleSize = std::max(3, roundToInt(float(screen.width()) / 1440.0f * 3.0f));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(mode == 1 ? tr("Crop Window Exposure Series Title") : tr("Crop Window Title"));
    setObjectName(mode == 1 ? "crop_window_es" : "crop_window");

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(buildAspectRow());
    auto* labelRow = new QHBoxLayout;
    // The label keeps a pointer to m_Data and reads the helper and subtitle settings from it
    // directly when it paints, so slots only need to change m_Data and trigger an update.
    m_pLabel = new CCropLabel(this, &m_Data, m_iHandleSize);
    m_pLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    labelRow->addWidget(m_pLabel);
    layout->addLayout(labelRow, 1);
    // Every change the label makes to the selection comes back here as flags for Update.
    connect(m_pLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);
    // The move keys are the label's shortcuts: the window's focus goes to it.
    m_pLabel->setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_pLabel);
    layout->addWidget(buildSubtitleRow());
    layout->addLayout(buildButtonRow());
    // Mode 1 has no subtitle; the row is hidden but still built, because Reset sets its controls.
    m_pSubtitleRow->setVisible(mode != 1);
    // Must run after all rows are built, since Reset touches the subtitle edit, the button groups
    // and the aspect combo.
    Reset();
}

// The tip is a QT_TR_NOOP-marked source text and is translated here with tr. A missing theme icon
// falls back to an empty icon.
QPushButton* CCropWindow::iconButton(const QString& icon, const char* tip, int w, int h,
                                     bool checkable)
{
    auto* b = new QPushButton(this);
    b->setIcon(QIcon::fromTheme(icon, QIcon()));
    b->setToolTip(richToolTip(tr(tip)));
    b->setFixedSize(w, h);
    b->setCheckable(checkable);
    return b;
}

// Checkable icon buttons with ids 0, 1, ... in an exclusive group whose
// pressed id goes to the slot.
QButtonGroup* CCropWindow::iconGroup(QHBoxLayout* row, std::initializer_list<SIconButton> buttons,
                                     const QSize& size, Qt::Alignment align,
                                     void (CCropWindow::*slot)(int))
{
    // Ids follow the list order, which OnHelperChanged, OnSizeChanged and OnPositionChanged rely
    // on. idPressed fires only on a user press, so Reset's setChecked calls on these groups never
    // reach the slots.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    int id = 0;
    for (const SIconButton& item : buttons) {
        QPushButton* b = iconButton(item.icon, item.tip, size.width(), size.height(), true);
        group->addButton(b, id++);
        row->addWidget(b, 0, align);
    }
    connect(group, &QButtonGroup::idPressed, this, slot);
    return group;
}

// Accepts 1.00 to 999.99. With keyboard tracking on, valueChanged fires on each keystroke, so
// OnAspectValueChanged runs while the user types. The value of which is 0 for box A and 1 for box
// B.
QDoubleSpinBox* CCropWindow::valueBox(const char* tip, int which)
{
    auto* box = new QDoubleSpinBox(this);
    box->setFixedHeight(22);
    box->setDecimals(2);
    box->setRange(1.0, 999.99);
    box->setKeyboardTracking(true);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setStyleSheet(kHiddenArrows);
    box->setToolTip(richToolTip(tr(tip)));
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this, which] { OnAspectValueChanged(which); });
    return box;
}

QHBoxLayout* CCropWindow::buildAspectRow()
{
    auto* row = new QHBoxLayout;
    row->addItem(edgeSpacer());
    m_pResetAspectButton = iconButton(
        "CropFormatReset", QT_TR_NOOP("tooltip Crop Window Reset Aspect Ratio"), 22, 22, false);
    connect(m_pResetAspectButton, &QPushButton::clicked, this, &CCropWindow::OnAspectReset);
    row->addWidget(m_pResetAspectButton);
    m_pAspectCombo = new GUI::CComboBox(this);
    m_pAspectCombo->setToolTip(richToolTip(tr("tooltip Crop Window Aspect Ratio")));
    // Wide enough for the longest ratio name once the photo's list is filled.
    m_pAspectCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pAspectCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pAspectCombo->setMaxVisibleItems(30);
    connect(m_pAspectCombo, &QComboBox::currentIndexChanged, this, &CCropWindow::OnAspectSelected);
    row->addWidget(m_pAspectCombo);
    m_pValueA = valueBox(QT_TR_NOOP("tooltip Crop Window Aspect Ratio Value A"), 0);
    row->addWidget(m_pValueA);
    m_pColon = new QLabel(":", this);
    row->addWidget(m_pColon);
    m_pValueB = valueBox(QT_TR_NOOP("tooltip Crop Window Aspect Ratio Value B"), 1);
    row->addWidget(m_pValueB);
    row->addSpacing(75);
    // Ids 0 to 3 follow this order; OnHelperChanged turns them into a helper mode and fraction.
    // The 35.36 width rounds to 35.
    m_pHelperGroup = iconGroup(
        row,
        {{"CropHelplines_None", QT_TR_NOOP("tooltip Crop Window Helplines None")},
         {"CropHelplines_GoldenerSchnitt",
          QT_TR_NOOP("tooltip Crop Window Helplines GoldenerSchnitt")},
         {"CropHelplines_Drittel", QT_TR_NOOP("tooltip Crop Window Helplines Drittel")},
         {"CropHelplines_GoldenSpiral", QT_TR_NOOP("tooltip Crop Window Helplines GoldenSpiral")}},
        QSize(roundToInt(35.36f), 26), Qt::AlignHCenter, &CCropWindow::OnHelperChanged);
    row->addSpacing(20);
    // These are plain toggles, not a group, so toggled also fires when ResetAspectControls
    // unchecks a checked one, and that runs the slot and an Update.
    m_pCenterButton = iconButton("CropHelpLines_Center",
                                 QT_TR_NOOP("tooltip Crop Window Center Marking"), 26, 26, true);
    m_pFlipXButton =
        iconButton("CropHelplines_flipX",
                   QT_TR_NOOP("tooltip Crop Window Helplines GoldenSpiral FlipX"), 26, 26, true);
    m_pFlipYButton =
        iconButton("CropHelplines_flipY",
                   QT_TR_NOOP("tooltip Crop Window Helplines GoldenSpiral FlipY"), 26, 26, true);
    connect(m_pCenterButton, &QPushButton::toggled, this, &CCropWindow::OnEnableCenter);
    connect(m_pFlipXButton, &QPushButton::toggled, this, &CCropWindow::OnHelperFlipX);
    connect(m_pFlipYButton, &QPushButton::toggled, this, &CCropWindow::OnHelperFlipY);
    for (QPushButton* b : {m_pCenterButton, m_pFlipXButton, m_pFlipYButton})
        row->addWidget(b, 0, Qt::AlignLeft);
    row->addItem(edgeSpacer());
    return row;
}

QWidget* CCropWindow::buildSubtitleRow()
{
    m_pSubtitleRow = new QWidget(this);
    m_pSubtitleRow->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(m_pSubtitleRow);
    const QMargins margins = row->contentsMargins();
    // Keeps the side margins but removes the top margin and leaves 4 px below.
    row->setContentsMargins(margins.left(), 0, margins.right(), 4);
    auto* caption = new QLabel(tr("Texteingabe"), m_pSubtitleRow);
    caption->setFixedWidth(90);
    row->addWidget(caption, 0, Qt::AlignLeft);
    m_pSubtitle = new QLineEdit(m_pSubtitleRow);
    // The edit is half the window width, which is fixed in the constructor.
    m_pSubtitle->setFixedSize(m_iWidth / 2, 26);
    m_pSubtitle->setMaxLength(1000);
    m_pSubtitle->setToolTip(richToolTip(tr("tooltip Crop Window SubTitle")));
    connect(m_pSubtitle, &QLineEdit::textChanged, this, &CCropWindow::OnSubTitleChanged);
    row->addWidget(m_pSubtitle, 0, Qt::AlignLeft);
    row->addStretch(1);
    m_pBackgroundButton = iconButton("CropTextBackground",
                                     QT_TR_NOOP("tooltip Crop Window Background"), 26, 26, true);
    // toggled also fires when Reset changes the check state programmatically.
    connect(m_pBackgroundButton, &QPushButton::toggled, this, &CCropWindow::OnBackgroundChanged);
    row->addWidget(m_pBackgroundButton, 0, Qt::AlignRight);
    row->addItem(new QSpacerItem(50, 1, QSizePolicy::Maximum, QSizePolicy::Fixed));
    // Ids 0, 1 and 2 are stored directly as m_Data.iTextSize.
    m_pSizeGroup = iconGroup(row,
                             {{"CropTextSmall", QT_TR_NOOP("tooltip Crop Window Font Small")},
                              {"CropTextMedium", QT_TR_NOOP("tooltip Crop Window Font Normal")},
                              {"CropTextLarge", QT_TR_NOOP("tooltip Crop Window Font Large")}},
                             QSize(26, 26), Qt::AlignRight, &CCropWindow::OnSizeChanged);
    row->addItem(new QSpacerItem(50, 1, QSizePolicy::Maximum, QSizePolicy::Fixed));
    // Id 0 means text at the bottom and id 1 at the top, matching m_Data.bTextBottom.
    m_pPositionGroup =
        iconGroup(row,
                  {{"CropTextBottom", QT_TR_NOOP("tooltip Crop Window Position Bottom")},
                   {"CropTextTop", QT_TR_NOOP("tooltip Crop Window Position Top")}},
                  QSize(26, 26), Qt::AlignRight, &CCropWindow::OnPositionChanged);
    return m_pSubtitleRow;
}

QHBoxLayout* CCropWindow::buildButtonRow()
{
    auto* row = new QHBoxLayout;
    row->addSpacing(6);
    auto textButton = [this](const QString& text, const char* tip) {
        auto* b = new QPushButton(text, this);
        GUI::setFittingFixedSize(b, 76, 34);
        b->setToolTip(richToolTip(tr(tip)));
        return b;
    };
    QPushButton* reset = textButton(tr("Reset"), QT_TR_NOOP("tooltip Crop Window Reset"));
    connect(reset, &QPushButton::clicked, this, &CCropWindow::OnResetClicked);
    row->addWidget(reset, 1, Qt::AlignLeft);
    // The accept button's label and tip depend on the mode. Only in mode 1 is it kept in
    // m_pAcceptButton, so only then does Update enable it according to whether a crop exists.
    QPushButton* accept =
        m_iMode == 1 ? textButton(tr("Übernehmen"),
                                  QT_TR_NOOP("tooltip Crop Window Exposure Series Übernehmen"))
                     : textButton(tr("Speichern"), QT_TR_NOOP("tooltip Crop Window Speichern"));
    QPushButton* cancel = textButton(
        tr("Abbrechen"), m_iMode == 1 ? QT_TR_NOOP("tooltip Crop Window Exposure Series Abbrechen")
                                      : QT_TR_NOOP("tooltip Crop Window Abbrechen"));
    if (m_iMode == 1)
        m_pAcceptButton = accept;
    connect(accept, &QPushButton::clicked, this, &CCropWindow::OnAccept);
    connect(cancel, &QPushButton::clicked, this, &CCropWindow::OnReject);
    row->addWidget(accept, 1, Qt::AlignRight);
    row->addWidget(cancel, 0, Qt::AlignRight);
    row->addSpacing(6);
    return row;
}

// ---- showing ---------------------------------------------------------------------

void CCropWindow::showEvent(QShowEvent* event)
{
    const SHostImage image = hostCurrentImage();
    // Without a valid image the size becomes 0 x 0, which disables the selection below.
    const int w = image.isValid() ? image.width : 0;
    const int h = image.isValid() ? image.height : 0;
    logLine(QString("CCropWindow::showEvent -> Window size: %1 / %2").arg(width()).arg(height()));
    logLine(QString("CCropWindow::showEvent -> Image size: %1 / %2").arg(w).arg(h));
    m_Aspect.SetImageSize(w, h);
    // Both image sides must reach 24 handles plus 8 px; for example, a handle size of 3 requires
    // at least 80 x 80 pixels.
    const int smallest = 24 * m_iHandleSize + 8;
    m_pLabel->selection()->setEnabled(w >= smallest && h >= smallest);
    // Must follow setEnabled, because SetUpAspectRatios chooses the ratio list and the default
    // entry from the selection's enabled state.
    Reset();
    // Focus goes to the label through the focus proxy set in the constructor, so its move
    // shortcuts work at once.
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

void CCropWindow::hideEvent(QHideEvent* event)
{
    // Drops the displayed picture while the window is hidden; m_Canvas keeps its allocation.
    m_pLabel->setPixmap(QPixmap());
    logLine("CCropWindow::hideEvent -> Pixmap has been destroyed.");
    GUI::CDialog::hideEvent(event);
}

void CCropWindow::Reset()
{
    logLine(QString("CCropWindow::Reset() - Window mode: %1").arg(m_iMode));
    // m_Data is reset first, so the check states set below come from its defaults.
    m_Data.Reset();
    m_pLabel->selection()->Reset();
    m_pLabel->ClearImageArea();
    m_pSubtitle->clear();
    ResetAspectControls();
    m_pBackgroundButton->setChecked(m_Data.bTextBackground);
    // Button ids 0 and 1 are bottom and top, as in buildSubtitleRow.
    m_pPositionGroup->button(m_Data.bTextBottom ? 0 : 1)->setChecked(true);
    m_pSizeGroup->button(m_Data.iTextSize)->setChecked(true);
}

void CCropWindow::ResetAspectControls()
{
    m_Aspect.width = m_Aspect.height = -1.0f;
    m_Aspect.Set(-1.0f, -1.0f, CAspectRatio::eFREE);
    // Refilling the combo ends with setCurrentIndex, which runs OnAspectSelected, so the selection
    // restarts with the default ratio.
    SetUpAspectRatios();
    m_pHelperGroup->button(0)->setChecked(true);
    m_pCenterButton->setChecked(false);
    m_pFlipXButton->setChecked(false);
    m_pFlipYButton->setChecked(false);
}

void CCropWindow::SetUpAspectRatios()
{
    logLine("CCropWindow::SetUpAspectRatios()");
    const bool enabled = m_pLabel->selection()->isEnabled();
    // Signals are blocked while the list is rebuilt, so clear and addItem do not run
    // OnAspectSelected on intermediate indices. blockSignals returns the previous state, which is
    // restored afterwards.
    const bool blocked = m_pAspectCombo->blockSignals(true);
    m_pAspectCombo->clear();
    for (const CAspectRatio::SItem& item : CAspectRatio::Items(enabled)) {
        if (item.separator)
            m_pAspectCombo->insertSeparator(m_pAspectCombo->count());
        else
            m_pAspectCombo->addItem(QIcon(), item.text,
                                    QVariant::fromValue(CAspectRatio::ERatios(item.value)));
    }
    m_pAspectCombo->blockSignals(blocked);
    logLine(QString("CCropWindow::SetUpAspectRatios() -> %1 Item(s) available.")
                .arg(m_pAspectCombo->count()));
    // Moving to -1 silently first makes the next setCurrentIndex always a change. That guarantees
    // currentIndexChanged, and so OnAspectSelected, even if the default index equals the previous
    // one.
    m_pAspectCombo->setCurrentIndexSilently(-1, true);
    // The default entry is index 1 when the selection is enabled, otherwise index 0.
    m_pAspectCombo->setCurrentIndex(enabled ? 1 : 0);
    // The combo keeps the width of its longest ratio name, and the window
    // grows to hold it.
    m_pAspectCombo->setMinimumWidth(m_pAspectCombo->sizeHint().width());
    GUI::fitFixedSizeToLayout(this);
}

SCropResult CCropWindow::Show()
{
    SCropResult result;
    logLine(
        QString("CCropWindow::Show() -> %1 Aspect presets found.").arg(int(CAspectRatio::eCOUNT)));
    logLine(QString("CCropWindow::Show() -> Handle size: %1").arg(m_iHandleSize));
    // Any outcome other than acceptance returns the default-constructed result untouched.
    if (GUI::CDialog::Show() != eACCEPTED)
        return result;
    // The frame is copied only when the label reports a crop; otherwise rFrame and bCropUsed keep
    // their defaults.
    if (m_pLabel->IsCropped()) {
        logLine("CCropWindow::Show() -> Crop is used...");
        result.data.bCropUsed = true;
        result.data.rFrame = m_pLabel->selection()->NormalizedFrame();
    }
    result.data.strText = m_Data.strText;
    result.data.bTextBackground = m_Data.bTextBackground;
    result.data.strFont = m_Data.strFont;
    result.data.iTextSize = m_Data.iTextSize;
    result.data.bTextBottom = m_Data.bTextBottom;
    result.data.fAspectRatio = m_Data.fAspectRatio;
    result.iResult = 0;
    logResult(result);
    return result;
}

void CCropWindow::logResult(const SCropResult& result) const
{
    const SRangedRect& f = result.data.rFrame;
    logLine(QString("CCropWindow::Show() -> %1 / %2 / %3 / %4")
                .arg(f.p1.x.value)
                .arg(f.p2.x.value)
                .arg(f.p1.y.value)
                .arg(f.p2.y.value));
    const SHostImage image = hostCurrentImage();
    const float w = float(image.width), h = float(image.height);
    logLine(QString("CCropWindow::Show() -> %1 / %2 ==> %3 / %4")
                .arg(image.width)
                .arg(image.height)
                .arg(roundToInt(f.p2.x.value * w) - roundToInt(f.p1.x.value * w))
                .arg(roundToInt(f.p2.y.value * h) - roundToInt(f.p1.y.value * h)));
}

void CCropWindow::SetupShortcuts(CShortcutSettings* settings)
{
    if (m_pLabel)
        m_pLabel->SetupShortcuts(settings);
}

void CCropWindow::PaintSubtitle(QPainter* painter, const SCropData* data)
{
    if (!painter || !data || !painter->device() || painter->device()->width() < 1 ||
        painter->device()->height() < 1)
        return;
    CCropLabel::PaintSubtitle(
        painter, QRect(0, 0, painter->device()->width(), painter->device()->height()), data, false);
}

// ---- updating --------------------------------------------------------------------

// Renders the picture with the frame into the canvas and hands it to the
// label; false (the old picture stays) when nothing could be drawn.
bool CCropWindow::renderCanvas()
{
    const SHostImage image = hostCurrentImage();
    if (!image.isValid())
        return false;
    // The canvas is the label size less four handle sizes on each axis, leaving room for the
    // handles around the picture. For example, an 800 x 600 label with handle size 3 gives a 788 x
    // 588 canvas.
    const int cw = m_pLabel->width() - 4 * m_iHandleSize;
    const int ch = m_pLabel->height() - 4 * m_iHandleSize;
    if (cw <= 0 || ch <= 0)
        return false;  // a label too small for a canvas: nothing allocated
    // One unsigned int, four bytes of ARGB, per canvas pixel.
    m_Canvas.Create(uint64_t(cw) * uint64_t(ch));
    SRangedRect place;
    float l = 0, t = 0, r = 0, b = 0;
    // The first draw uses the full frame 0,0 to 1,1 and reports where the picture lands in the
    // canvas. The handles are placed from that area before NormalizedFrame is read for the second
    // draw.
    if (!MP_UI_DrawCropView(cw, ch, m_Canvas.Data(), image.width, image.height, image.pixels, 0, 0,
                            1, 1, &l, &t, &r, &b))
        return false;
    place.setValues(l, t, r, b);
    m_pLabel->SetImageArea(place);
    m_pLabel->selection()->PlaceHandles();
    const SRangedRect n = m_pLabel->selection()->NormalizedFrame();
    if (!MP_UI_DrawCropView(cw, ch, m_Canvas.Data(), image.width, image.height, image.pixels,
                            n.p1.x.value, n.p1.y.value, n.p2.x.value, n.p2.y.value))
        return false;
    // This QImage constructor wraps m_Canvas without copying, with a stride of cw * 4 bytes. The
    // buffer must stay unchanged while the image is in use.
    QImage canvas(reinterpret_cast<const uchar*>(m_Canvas.Data()), cw, ch, cw * 4,
                  QImage::Format_ARGB32);
    CThreadSafePixmap pixmap(&canvas);
    m_pLabel->setPixmap(pixmap.pixmap);
    m_pLabel->repaint();  // only the picture changed
    return true;
}

void CCropWindow::Update(quint32 flags)
{
    // While hidden nothing is rendered, but the control states are still refreshed below.
    if (!isVisible())
        logLine("CCropWindow::Update() -> Skipping image update.");
    else
        renderCanvas();
    // Bit value 1 refreshes the controls; bit value 2 also allows focus to leave the value boxes.
    // The slots pass 3 for both, or 1 while the user types a value.
    if (flags & 1) {
        UpdateControls(flags & 2);
        if (m_pAcceptButton)
            m_pAcceptButton->setEnabled(m_pLabel->IsCropped());
    }
}

void CCropWindow::UpdateControls(bool moveFocus)
{
    const CCropSelection* sel = m_pLabel->selection();
    m_pAspectCombo->setEnabled(sel->isEnabled());
    // Reset aspect is only useful once the frame differs from its initial placement.
    m_pResetAspectButton->setEnabled(sel->isEnabled() && sel->frame() != sel->initialFrame());
    // Ratio values can be typed for every preset except free and image.
    const bool typed =
        m_Aspect.preset != CAspectRatio::eFREE && m_Aspect.preset != CAspectRatio::eIMAGE;
    for (QDoubleSpinBox* box : {m_pValueA, m_pValueB}) {
        // Signals are blocked so that setValue here does not re-enter OnAspectValueChanged.
        const bool blocked = box->blockSignals(true);
        box->setEnabled(typed);
        box->setAlignment(typed ? Qt::AlignLeft : Qt::AlignCenter);
        // A special value text is shown when the value equals the minimum of 1.0. Setting 1.0 on
        // untyped presets therefore displays "----" instead of a number.
        box->setSpecialValueText(typed ? QString() : QString("----"));
        box->setValue(typed ? (box == m_pValueA ? m_Aspect.width : m_Aspect.height) : 1.0);
        box->blockSignals(blocked);
    }
    m_pColon->setEnabled(typed);
    // The flip buttons only make sense in helper mode 2, which helper button 3 selects.
    m_pFlipXButton->setEnabled(m_Data.iHelperMode == 2);
    m_pFlipYButton->setEnabled(m_Data.iHelperMode == 2);
    // Focus moves only if a value box holds it, so a user typing a value keeps the caret, since
    // that path passes flags 1.
    if (moveFocus && sel->isEnabled() && (m_pValueA->hasFocus() || m_pValueB->hasFocus()))
        m_pAspectCombo->setFocus(Qt::OtherFocusReason);
}

// Returns the selection to its initial state and clears the stored picture area; the next render
// places it again.
void CCropWindow::restartSelection()
{
    m_pLabel->selection()->Reset();
    m_pLabel->ClearImageArea();
}

// ---- slots -------------------------------------------------------------------------

void CCropWindow::OnUpdate(quint32 flags) { Update(flags); }

void CCropWindow::OnAspectSelected(int index)
{
    logLine(QString("CCropWindow::OnAspectSelected() -> %1").arg(index));
    // Any previously typed ratio is dropped. An index out of range, such as the -1 used in
    // SetUpAspectRatios, leaves the aspect free.
    m_Aspect.width = m_Aspect.height = -1.0f;
    m_Aspect.Set(-1.0f, -1.0f, CAspectRatio::eFREE);
    if (index >= 0 && index < m_pAspectCombo->count())
        m_Aspect.SetPreset(m_pAspectCombo->itemData(index).value<CAspectRatio::ERatios>());
    m_Data.fAspectRatio = m_Aspect.Ratio();
    m_pLabel->selection()->setAspectPreset(m_Aspect.preset);
    restartSelection();
    Update(3);
}

void CCropWindow::OnAspectValueChanged(int which)
{
    const CCropSelection* sel = m_pLabel->selection();
    // Both limits must be positive, and a NaN limit also fails this test, before typed values are
    // accepted.
    if (!(sel->minimumRatio() > 0.0f) || !(sel->maximumRatio() > 0.0f))
        return;
    float a = float(m_pValueA->value());
    float b = float(m_pValueB->value());
    // LimitValues may adjust a and b to the selection's ratio limits; a false result leaves
    // everything unchanged.
    if (!CAspectRatio::LimitValues(which, a, b, sel->minimumRatio(), sel->maximumRatio()))
        return;
    // The combo switches silently, so OnAspectSelected does not run and wipe the typed values.
    if (m_pAspectCombo->currentIndex() != CAspectRatio::eFREE_AB)
        m_pAspectCombo->setCurrentIndexSilently(CAspectRatio::eFREE_AB, true);
    m_Aspect.Set(a, b, m_Aspect.preset);
    m_Data.fAspectRatio = m_Aspect.Ratio();
    restartSelection();
    // Flags 1 without 2, so focus stays in the box being typed into.
    Update(1);
}

void CCropWindow::OnAspectReset()
{
    restartSelection();
    Update(3);
}

void CCropWindow::OnHelperChanged(int id)
{
    // Id 0 gives mode 0 with a fraction of -1. Ids 1 and 2 give mode 1 with the golden and third
    // fractions respectively. Id 3 gives mode 2 with the golden fraction.
    m_Data.iHelperMode = id == 1 || id == 2 ? 1 : id == 3 ? 2 : 0;
    m_Data.fHelperFraction = id == 2                ? kThirdFraction
                             : (id == 1 || id == 3) ? kGoldenFraction
                                                    : -1.0f;
    Update(3);
}

void CCropWindow::OnEnableCenter(bool on)
{
    m_Data.bCenterMark = on;
    logLine(QString("CCropWindow::OnEnableCenter()-> %1").arg(on));
    Update(3);
}

void CCropWindow::OnHelperFlipX(bool on)
{
    m_Data.bSpiralFlipX = on;
    Update(3);
}

void CCropWindow::OnHelperFlipY(bool on)
{
    m_Data.bSpiralFlipY = on;
    Update(3);
}

void CCropWindow::OnBackgroundChanged(bool on)
{
    m_Data.bTextBackground = on;
    Update(3);
}

void CCropWindow::OnSubTitleChanged(const QString& text)
{
    m_Data.strText = text;
    Update(3);
}

void CCropWindow::OnSizeChanged(int id)
{
    // An id outside 0 to 2 leaves the size unchanged but still triggers a redraw.
    if (id >= 0 && id <= 2)
        m_Data.iTextSize = id;
    Update(3);
}

void CCropWindow::OnPositionChanged(int id)
{
    // An id other than 0 or 1 leaves the position unchanged but still triggers a redraw.
    if (id == 0 || id == 1)
        m_Data.bTextBottom = id == 0;
    Update(3);
}

void CCropWindow::OnResetClicked()
{
    // Reset restarts the aspect combo and controls; the following Update redraws the canvas and
    // refreshes the controls.
    Reset();
    Update(3);
}

void CCropWindow::OnAccept() { accept(); }
void CCropWindow::OnReject() { reject(); }
