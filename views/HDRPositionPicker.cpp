/*
 * Builds and runs a compact picker widget that edits one block of normalized values, m_Current,
 * beside a default block, m_Default, for one kind: position, colour, line, three points, spline
 * curve or geometry. The constructor lays out a title, a stacked page (spin boxes and pick buttons
 * on page 0, a spline preset combo on page 1) and, except for geometry, a picture label; setMode
 * then shows the widgets the kind uses. Values arrive from mouse signals on the picture, from spin
 * boxes, from a pick on the global preview label between begin() and end(), or from presets,
 * clipboard and files. Each path writes through setPoint or storeColor, redraws with updatePicture
 * and usually emits valueUpdated.
 */
#include "HDRPositionPicker.h"

#include "HDRPositionPickerLabel.h"
#include "PointConstraints.h"
#include "SplineFile.h"
#include "SplinePresets.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"
#include "ViewsResources.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Controls.h"
#include "GUI/Cursors.h"
#include "GUI/Helpers.h"
#include "GUI/UnwrittenFile.h"
#include "engine/MP_State.h"
#include "engine/analysis/views/MP_ColorWheel.h"
#include "engine/analysis/views/MP_PositionDiagram.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

// A style that gives the spin box step buttons zero size; it is appended to the position and
// colour spin box styles.
const char* const kHiddenArrows =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: "
    "0px; }";
const char* const kSmallFont = "font-size: 11px;";
// The picture starts square; updateImageLimits later gives it the taller height below.
constexpr int kPictureSide = 233;
constexpr int kPictureTallHeight = 349;
// The mouse hit radius in picture pixels; mouseMove turns it into a fraction of the picture size.
constexpr float kHitPixels = 6.0f;

// How many points mouseMove hit-tests and resetToDefaults restores for a kind; position, colour
// and any other kind fall to the single point 0.
int candidateCount(int kind)
{
    switch (kind) {
    case ePICKER_LINE: return 2;
    case ePICKER_THREEPOINTS: return 3;
    case ePICKER_SPLINE: return SPLINE_POINTS;
    case ePICKER_GEOMETRY: return PICKER_POINTS;
    default: return 1;
    }
}

QPushButton* makeIconButton(QWidget* parent, const QString& icon, const QString& tip, int w, int h)
{
    auto* button = new QPushButton(parent);
    // The icon comes from the current theme by name, with an empty icon when the theme has none.
    button->setIcon(QIcon::fromTheme(icon, QIcon()));
    button->setToolTip(richToolTip(tip));
    button->setFixedSize(w, h);
    return button;
}

}  // namespace

HDRPositionPicker::HDRPositionPicker(int kind, const QString& title, QWidget* parent,
                                     int splineFamily)
    : QWidget(parent), m_iKind(kind), m_iSplineFamily(splineFamily)
{
    initViewsResources();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    // Geometry pickers get neither a title nor a picture, so m_pTitle and m_pPicture stay null for
    // them and every use of m_pPicture checks for null.
    if (kind != ePICKER_GEOMETRY) {
        m_pTitle = new QLabel(title, this);
        m_pTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pTitle->setStyleSheet(kSmallFont);
        top->addWidget(m_pTitle, 1);
    }
    m_pStack = new QStackedWidget(this);
    m_pStack->setMaximumWidth(120);
    top->addWidget(m_pStack, 2);
    // Must run before setMode, which reads the spin boxes, labels and buttons this creates.
    buildValuePage();
    if (kind != ePICKER_GEOMETRY) {
        m_pPicture = new HDRPositionPickerLabel(this);
        m_pPicture->setFixedSize(kPictureSide, kPictureSide);
        m_pPicture->setScaledContents(false);
        layout->addWidget(m_pPicture);
        connect(m_pPicture, &HDRPositionPickerLabel::mouseMove, this,
                &HDRPositionPicker::mouseMove);
        connect(m_pPicture, &HDRPositionPickerLabel::mouseDrag, this,
                &HDRPositionPicker::mouseDrag);
        connect(m_pPicture, &HDRPositionPickerLabel::mousePress, this,
                &HDRPositionPicker::mousePress);
        connect(m_pPicture, &HDRPositionPickerLabel::mouseRelease, this,
                &HDRPositionPicker::mouseRelease);
    }
    if (kind == ePICKER_SPLINE)
        buildSplineButtons();
    setMode(kind);
    // Cleared after setup so that the first showEvent sizes the widget once.
    m_bAdjusted = false;
}

void HDRPositionPicker::buildValuePage()
{
    m_pValuePage = new QWidget(m_pStack);
    auto* row = new QHBoxLayout(m_pValuePage);
    row->setSpacing(0);
    row->setContentsMargins(2, 2, 2, 2);
    row->setAlignment(Qt::AlignRight);
    m_pStack->addWidget(m_pValuePage);
    // The pick buttons start hidden and unchecked; setMode shows only the one that matches the
    // kind.
    if (m_iKind != ePICKER_SPLINE && m_iKind != ePICKER_GEOMETRY) {
        m_pPipetteButton = makeIconButton(m_pValuePage, "Pipette", tr("Pipette"), 22, 22);
        m_pPositionButton =
            makeIconButton(m_pValuePage, "PositionPicker",
                           tr("tooltip Position Picker Position Pick Button"), 22, 22);
        for (QPushButton* b : {m_pPipetteButton, m_pPositionButton}) {
            b->setCheckable(true);
            b->hide();
            row->addWidget(b);
        }
        connect(m_pPipetteButton, &QPushButton::clicked, this,
                &HDRPositionPicker::pipetteButtonClicked);
        connect(m_pPositionButton, &QPushButton::clicked, this,
                &HDRPositionPicker::OnPositionButtonClicked);
    }
    // Spin boxes exist only for position and colour; for other kinds m_pSpinBoxes stays empty,
    // which setSpinBoxSilently checks.
    if (m_iKind == ePICKER_POSITION || m_iKind == ePICKER_COLOR) {
        for (int i = 0; i < 3; ++i) {
            m_pValueLabels[i] = new QLabel("#:", m_pValuePage);
            m_pValueLabels[i]->setFixedWidth(20);
            m_pValueLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_pSpinBoxes[i] = new QSpinBox(m_pValuePage);
            m_pSpinBoxes[i]->setFixedWidth(40);
            m_pSpinBoxes[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
            m_pSpinBoxes[i]->setRange(0, 255);
            m_pSpinBoxes[i]->setContextMenuPolicy(Qt::NoContextMenu);
            // Without keyboard tracking, valueChanged fires when editing ends (Enter or focus
            // loss) rather than on each typed digit, so spinboxEditingFinished is not run per
            // keystroke.
            m_pSpinBoxes[i]->setKeyboardTracking(false);
            row->addWidget(m_pValueLabels[i]);
            row->addWidget(m_pSpinBoxes[i]);
            connect(m_pSpinBoxes[i], &QSpinBox::valueChanged, this,
                    &HDRPositionPicker::spinboxEditingFinished);
        }
    }
    if (m_iKind == ePICKER_SPLINE) {
        m_pPresetCombo = new GUI::CComboBox(m_pStack);
        for (const QString& key : splinePresetKeys(m_iSplineFamily))
            m_pPresetCombo->addItem(tr(key.toUtf8().constData()));
        m_pPresetCombo->setMaxVisibleItems(12);
        // The narrow field elides long preset names; the tool tip keeps the
        // whole name.
        connect(m_pPresetCombo, &QComboBox::currentTextChanged, m_pPresetCombo,
                &QWidget::setToolTip);
        m_pPresetCombo->setToolTip(m_pPresetCombo->currentText());
        // Added after the value page, so it is page 1, the index setMode selects for splines.
        m_pStack->addWidget(m_pPresetCombo);
        connect(m_pPresetCombo, &QComboBox::currentIndexChanged, this,
                &HDRPositionPicker::comboBoxIndexChanged);
    }
}

void HDRPositionPicker::buildSplineButtons()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout;
    auto* right = new QHBoxLayout;
    left->setAlignment(Qt::AlignLeft);
    right->setAlignment(Qt::AlignRight);
    // One row per button: theme icon, untranslated tool tip marked for translation, slot and the
    // side of the row it goes on.
    struct SButton {
        const char* icon;
        const char* tip;
        void (HDRPositionPicker::*slot)();
        QHBoxLayout* group;
    };
    const SButton buttons[] = {
        {"Spline_toClipboard", QT_TR_NOOP("tooltip SplineToClipboard"),
         &HDRPositionPicker::toClipboardButtonClicked, left},
        {"Spline_fromClipboard", QT_TR_NOOP("tooltip SplineFromClipboard"),
         &HDRPositionPicker::fromClipboardButtonClicked, left},
        {"Spline_save", QT_TR_NOOP("tooltip SaveSpline"), &HDRPositionPicker::saveButtonClicked,
         right},
        {"Spline_load", QT_TR_NOOP("tooltip LoadSpline"), &HDRPositionPicker::loadButtonClicked,
         right},
    };
    for (const SButton& b : buttons) {
        // Adds 8 pixels only between buttons already in the same group, so the clipboard pair sits
        // at the left and the file pair at the right.
        if (b.group->count() > 0)
            b.group->addSpacing(8);
        QPushButton* button = makeIconButton(this, b.icon, tr(b.tip), 32, 24);
        b.group->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.slot);
    }
    row->addLayout(left);
    row->addStretch(1);
    row->addLayout(right);
    // layout() is the QVBoxLayout the constructor created, which makes this cast hold; the button
    // row lands below the picture.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// The position and colour branches use spin boxes and buttons that exist only when buildValuePage
// ran for that same kind.
void HDRPositionPicker::setMode(int kind)
{
    m_iKind = kind;
    if (kind == ePICKER_POSITION) {
        m_pStack->setCurrentIndex(0);
        // The empty third label belongs to the third spin box, which position does not use and
        // hides below.
        const char* labels[] = {" X:", " Y:", ""};
        for (int i = 0; i < 3; ++i) {
            m_pSpinBoxes[i]->setStyleSheet(kHiddenArrows);
            m_pValueLabels[i]->setStyleSheet(kSmallFont);
            m_pValueLabels[i]->setText(labels[i]);
        }
        m_pValueLabels[2]->hide();
        m_pSpinBoxes[2]->hide();
        m_pPositionButton->show();
    } else if (kind == ePICKER_COLOR) {
        m_pStack->setCurrentIndex(0);
        // Colour needs three visible spin boxes, so the page is widened; only the first label
        // stays, holding a blank.
        m_pStack->setMinimumWidth(180);
        m_pPipetteButton->show();
        m_pValueLabels[0]->setText(" ");
        m_pValueLabels[0]->setStyleSheet(kSmallFont);
        m_pValueLabels[1]->hide();
        m_pValueLabels[2]->hide();
        const char* colours[] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
            m_pSpinBoxes[i]->setStyleSheet(
                QString("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; } ")
                    .arg(colours[i]) +
                kHiddenArrows);
    } else if (kind == ePICKER_SPLINE) {
        m_pStack->setCurrentIndex(1);
    } else {
        // Line, three-point and geometry pickers have no value page.
        m_pStack->hide();
    }
}

void HDRPositionPicker::showEvent(QShowEvent* event)
{
    // The style is expanded and set on every show.
    m_pValuePage->setStyleSheet(
        hostExpandStyleSheet(".QWidget { background-color: #STYLE_BOXCOLOR+1; }"));
    if (!m_bAdjusted) {
        m_bAdjusted = true;
        adjustSize();
    }
    QWidget::showEvent(event);
}

void HDRPositionPicker::updateImageLimits()
{
    const QSize series = hostSeriesSize();
    // A series of 1920 x 1080 gives the X and Y spin boxes maxima of 1920 and 1080; an empty
    // series leaves the earlier maxima.
    if (m_iKind == ePICKER_POSITION && series.width() > 0 && series.height() > 0) {
        m_pSpinBoxes[0]->setMaximum(series.width());
        m_pSpinBoxes[1]->setMaximum(series.height());
    }
    if (m_pPicture)
        m_pPicture->setFixedHeight(kPictureTallHeight);
}

// ---- values ------------------------------------------------------------------

void HDRPositionPicker::setDefaultPoint(float x, float y, int n)
{
    // Out-of-range point indices are ignored.
    if (!isValidIndex(n, PICKER_POINTS))
        return;
    m_Default.x(n) = x;
    m_Default.y(n) = y;
}

void HDRPositionPicker::setDefaultColor(float r, float g, float b)
{
    // Channels in 0..1 are truncated to 0..255, so 0.5 becomes 127.
    setDefaultColorValues(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f));
}

void HDRPositionPicker::setColor(float r, float g, float b)
{
    setColorValues(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f));
}

static void storeColor(SPickerBlock& block, int r, int g, int b)
{
    float x = 0.0f, y = 0.0f;
    MP_FindColorWheelPosition(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, &x, &y);
    block.v[0] = x;
    block.v[1] = y;
    block.v[2] = float(r) / 255.0f;
    block.v[3] = float(g) / 255.0f;
    block.v[4] = float(b) / 255.0f;
}

void HDRPositionPicker::setDefaultColorValues(int r, int g, int b)
{
    // Other kinds keep their default block unchanged.
    if (m_iKind == ePICKER_COLOR)
        storeColor(m_Default, r, g, b);
}

void HDRPositionPicker::setColorValues(int r, int g, int b)
{
    if (m_iKind != ePICKER_COLOR)
        return;
    storeColor(m_Current, r, g, b);
    showColorInSpinBoxes();
}

void HDRPositionPicker::showColorInSpinBoxes()
{
    for (int i = 0; i < 3; ++i)
        setSpinBoxSilently(i, int(std::lround(m_Current.v[2 + i] * 255.0f)));
}

void HDRPositionPicker::setSpinBoxSilently(int i, int value)
{
    if (!m_pSpinBoxes[i])
        return;
    // Blocking signals keeps setValue from reaching spinboxEditingFinished; the earlier block
    // state is restored instead of assumed to be off.
    const bool blocked = m_pSpinBoxes[i]->blockSignals(true);
    m_pSpinBoxes[i]->setValue(value);
    m_pSpinBoxes[i]->blockSignals(blocked);
}

void HDRPositionPicker::setPoint(float x, float y, int n)
{
    // For colour, (x, y) is a wheel position and the colour comes from the wheel; n is not used.
    // Each channel is truncated to a multiple of 1/255, so 0.5 is stored as 127/255 and shows as
    // 127.
    if (m_iKind == ePICKER_COLOR) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        MP_GetColorWheelColor(x, y, &r, &g, &b);
        m_Current.v[0] = x;
        m_Current.v[1] = y;
        m_Current.v[2] = float(int(r * 255.0f)) / 255.0f;
        m_Current.v[3] = float(int(g * 255.0f)) / 255.0f;
        m_Current.v[4] = float(int(b * 255.0f)) / 255.0f;
        showColorInSpinBoxes();
        return;
    }
    if (!isValidIndex(n, PICKER_POINTS))
        return;
    m_Current.x(n) = x;
    m_Current.y(n) = y;
    if (m_iKind == ePICKER_POSITION && n == 0) {
        // Scales by maximum plus one: with a maximum of 1920, x = 0.5 gives int(1921 * 0.5) = 960,
        // and spinboxEditingFinished maps 960 back to 960 / 1920 = 0.5.
        setSpinBoxSilently(0, int(float(m_pSpinBoxes[0]->maximum() + 1) * x));
        setSpinBoxSilently(1, int(float(m_pSpinBoxes[1]->maximum() + 1) * y));
    }
}

QPointF HDRPositionPicker::constrainPoint(float x, float y, int n) const
{
    // Delegates to the free constrainPoint, which sees the whole current block, the kind and the
    // point index.
    return ::constrainPoint(m_Current, m_iKind, n, x, y);
}

void HDRPositionPicker::setPointConstrained(float x, float y, int n)
{
    const QPointF p = constrainPoint(x, y, n);
    setPoint(float(p.x()), float(p.y()), n);
    updatePicture();
}

void HDRPositionPicker::setGeometryPoints(const float values[8], int n)
{
    // Set n owns points 4n to 4n+3, and values holds their four x, y pairs in order.
    if (!isValidIndex(n, MP_MAX_GEOMETRYSETS))
        return;
    for (int k = 0; k < 4; ++k)
        setPoint(values[2 * k], values[2 * k + 1], 4 * n + k);
}

void HDRPositionPicker::getGeometryValues(float* const places[8], int n) const
{
    if (!isValidIndex(n, MP_MAX_GEOMETRYSETS))
        return;
    // Null entries in places are skipped, so a caller can fetch only some of the set's eight
    // values.
    for (int k = 0; k < 8; ++k)
        if (places[k])
            *places[k] = m_Current.v[8 * n + k];
}

void HDRPositionPicker::copyValues(void* destination) const
{
    // A raw byte copy of the whole current block; destination must hold sizeof(m_Current) bytes.
    std::memcpy(destination, &m_Current, sizeof m_Current);
}

void HDRPositionPicker::copyDefaultValues(void* destination) const
{
    std::memcpy(destination, &m_Default, sizeof m_Default);
}

void HDRPositionPicker::resetToDefaults(bool redraw)
{
    switch (m_iKind) {
    // Colour restores through the default red, green and blue, which also recomputes the wheel
    // position and the spin boxes.
    case ePICKER_COLOR: setColor(m_Default.v[2], m_Default.v[3], m_Default.v[4]); break;
    // Returns early: re-selecting the preset loads the points, and a combo index change redraws
    // through comboBoxIndexChanged, so redraw is not used here.
    case ePICKER_SPLINE: setSplinePreset(m_iSplineFamily, m_iSplinePreset); return;
    default:
        for (int n = 0; n < candidateCount(m_iKind); ++n)
            setPoint(m_Default.x(n), m_Default.y(n), n);
        break;
    }
    if (redraw)
        updatePicture();
}

void HDRPositionPicker::updatePicture()
{
    // Nothing is drawn while the engine reports busy; the old picture stays.
    if (!m_pPicture || MP_GetBusy())
        return;
    const int w = m_pPicture->width();
    const int h = m_pPicture->height();
    if (w < 1 || h < 1)
        return;
    // The buffer only grows, so shrinking the picture keeps the larger allocation.
    if (m_Diagram.size() < size_t(w) * size_t(h))
        m_Diagram.resize(size_t(w) * size_t(h));
    // Only kinds up to spline, in enum order, draw over the series preview image; without a valid
    // image the diagram is drawn without one.
    const SHostImage image = m_iKind <= ePICKER_SPLINE ? hostSeriesPreviewImage() : SHostImage();
    const bool withImage = image.isValid();
    const int result = MP_UI_DrawPositionDiagram(
        image.width, image.height, image.pixels, w, h, m_Diagram.data(), m_Current.v, 0x2E00,
        0x2E00, 0x2E00, !withImage, withImage, m_iKind == ePICKER_POSITION, m_iKind == ePICKER_LINE,
        m_iKind == ePICKER_THREEPOINTS, m_iKind == ePICKER_SPLINE, m_iKind == ePICKER_COLOR,
        m_iPositionType, m_iSplineColor, m_iSplineFamily == 0);
    if (result != 0)
        return;  // the previous picture stays
    // The QImage wraps m_Diagram's memory rather than copying it, with rows of w * 4 bytes, one
    // ARGB32 pixel each.
    QImage picture(reinterpret_cast<const uchar*>(m_Diagram.data()), w, h, w * 4,
                   QImage::Format_ARGB32);
    CThreadSafePixmap pixmap(&picture);
    m_pPicture->setPixmap(pixmap.pixmap);
}

// ---- mouse on the picture ----------------------------------------------------

void HDRPositionPicker::mouseMove(float x, float y)
{
    // Cleared first, so a move that hits nothing leaves no active point and later drags are
    // ignored.
    m_iActivePoint = -1;
    if (!m_pPicture)
        return;
    // On the 233-pixel square picture the 6-pixel radius becomes about 0.026 of the width and
    // height.
    const float dx = kHitPixels / float(qMax(1, m_pPicture->width()));
    const float dy = kHitPixels / float(qMax(1, m_pPicture->height()));
    for (int n = 0; n < candidateCount(m_iKind); ++n) {
        // Spline points are stored with y pointing up, so they are flipped into picture
        // coordinates before the comparison.
        const float py = m_iKind == ePICKER_SPLINE ? 1.0f - m_Current.y(n) : m_Current.y(n);
        // The first point within range wins, even if a later one is closer.
        if (std::fabs(x - m_Current.x(n)) < dx && std::fabs(y - py) < dy) {
            m_iActivePoint = n;
            m_pPicture->unsetCursor();
            return;
        }
    }
}

void HDRPositionPicker::mousePress(float x, float y)
{
    // Only single-point kinds jump to a click; for the others a press does nothing and a drag
    // needs a point already hit by mouseMove.
    if (m_iKind != ePICKER_POSITION && m_iKind != ePICKER_COLOR)
        return;
    setPointConstrained(x, y, 0);
    // Hit-tests again, now with point 0 under the click, so a following drag moves it.
    mouseMove(x, y);
    if (m_iKind == ePICKER_COLOR)
        m_iActivePoint = 0;
}

void HDRPositionPicker::mouseDrag(float x, float y)
{
    const int i = m_iActivePoint;
    if (i < 0)
        return;
    // Turns the picture's y back into the spline's upward y before storing.
    if (m_iKind == ePICKER_SPLINE)
        y = 1.0f - y;
    const float oldX = m_Current.x(i);
    const float oldY = m_Current.y(i);
    setPointConstrained(x, y, i);
    // Compares the requested values with the old ones; any move selects the first combo entry
    // without loading a preset.
    if (m_iKind == ePICKER_SPLINE && (x != oldX || y != oldY))
        setPresetComboSilently(0);
}

void HDRPositionPicker::mouseRelease(float, float)
{
    // Emitted once per drag, at release, and only if a point was hit.
    if (m_iActivePoint >= 0)
        emit valueUpdated();
}

// ---- spin boxes ----------------------------------------------------------------

void HDRPositionPicker::spinboxEditingFinished()
{
    QObject* from = sender();
    if (m_iKind == ePICKER_POSITION) {
        // A zero maximum is skipped to avoid dividing by zero; valueUpdated is still emitted
        // below.
        if (from == m_pSpinBoxes[0] && m_pSpinBoxes[0]->maximum() > 0)
            setPointConstrained(float(m_pSpinBoxes[0]->value()) / float(m_pSpinBoxes[0]->maximum()),
                                m_Current.y(0), 0);
        else if (from == m_pSpinBoxes[1] && m_pSpinBoxes[1]->maximum() > 0)
            setPointConstrained(m_Current.x(0),
                                float(m_pSpinBoxes[1]->value()) / float(m_pSpinBoxes[1]->maximum()),
                                0);
        emit valueUpdated();
    } else if (m_iKind == ePICKER_COLOR) {
        if (from == m_pSpinBoxes[0] || from == m_pSpinBoxes[1] || from == m_pSpinBoxes[2]) {
            // Setting all three channels re-derives the wheel position from the spin boxes.
            setColorValues(m_pSpinBoxes[0]->value(), m_pSpinBoxes[1]->value(),
                           m_pSpinBoxes[2]->value());
            updatePicture();
        }
        emit valueUpdated();
    }
}

// ---- pick capture --------------------------------------------------------------

void HDRPositionPicker::startCapture(QPushButton* button, bool& endedHere)
{
    // A click that ends a capture over its own button sets the flag in end(); this swallows that
    // click, clearing the flag and unchecking the button instead of starting a new capture.
    if (endedHere) {
        endedHere = false;
        button->setChecked(false);
    } else if (button->isChecked()) {
        // This picker is handed to the global capture state, which is expected to call begin,
        // handleEvent and end.
        CGlobalState::start(this);
    }
}

void HDRPositionPicker::pipetteButtonClicked()
{
    startCapture(m_pPipetteButton, m_bPipetteEndedHere);
}
void HDRPositionPicker::OnPositionButtonClicked()
{
    startCapture(m_pPositionButton, m_bPositionEndedHere);
}

// Pushes an override cursor and sets the global pick mode for whichever pick button is checked; if
// neither is, the mode stays as it was.
void HDRPositionPicker::begin()
{
    m_bPressHandled = false;
    if (m_pPipetteButton && m_pPipetteButton->isChecked()) {
        QApplication::setOverrideCursor(cursorPipette);
        g_iPickMode = 4;
    } else if (m_pPositionButton && m_pPositionButton->isChecked()) {
        QApplication::setOverrideCursor(cursorCross);
        g_iPickMode = 0;
    }
}

void HDRPositionPicker::end()
{
    // Reads the mode before resetting it: a mode other than -1 means begin pushed a cursor, and
    // only then is it popped, keeping push and pop paired.
    const bool cursorSet = g_iPickMode != -1;
    for (auto [button, flag] : {std::pair{m_pPipetteButton, &m_bPipetteEndedHere},
                                std::pair{m_pPositionButton, &m_bPositionEndedHere}}) {
        if (!button)
            continue;
        *flag = button->testAttribute(Qt::WA_UnderMouse);
        button->setChecked(false);
    }
    g_iPickMode = -1;
    if (cursorSet)
        QApplication::restoreOverrideCursor();
}

bool HDRPositionPicker::handleEvent(QObject* watched, QEvent* event)
{
    // A release returns false only when it follows a press this picker handled; the flag is
    // cleared for the next press.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (!m_bPressHandled)
            return true;
        m_bPressHandled = false;
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return true;
    auto* press = static_cast<QMouseEvent*>(event);
    // Only a left press on the global preview label is picked; any other press returns true.
    if (press->button() != Qt::LeftButton || !g_pPreviewLabel || watched != g_pPreviewLabel)
        return true;
    m_bPressHandled = true;
    pickAt(watched, press->position());
    return false;
}

bool HDRPositionPicker::pickAt(QObject*, const QPointF& position)
{
    // Always reads the global preview label, not the watched object, and always returns true.
    if (m_iKind == ePICKER_COLOR)
        pickColor(g_pPreviewLabel, position);
    else if (m_iKind == ePICKER_POSITION)
        pickPosition(g_pPreviewLabel, position);
    return true;
}

// The average of the 5 x 5 pixmap pixels around the clicked one; pixels
// beyond the pixmap's edge are left out of the average.
void HDRPositionPicker::pickColor(const QLabel* label, const QPointF& position)
{
    const QPixmap pixmap = label->pixmap();
    if (pixmap.isNull() || label->width() <= 0)
        return;
    // Maps the click into pixmap pixels by the width ratio alone: a 1000-pixel pixmap in a
    // 500-pixel label gives a scale of 2, so a click at (10, 20) averages the square from (18, 38)
    // to (22, 42).
    const float scale = float(pixmap.width()) / float(label->width());
    const QPoint centre(int(float(position.x()) * scale), int(float(position.y()) * scale));
    const QRect square = QRect(centre - QPoint(2, 2), QSize(5, 5)).intersected(pixmap.rect());
    // Clipping can shrink the square (a click at the corner leaves 3 x 3 = 9 pixels); an empty
    // square returns here, so count below is never zero.
    if (square.isEmpty())
        return;
    const QImage patch = pixmap.copy(square).toImage().convertToFormat(QImage::Format_ARGB32);
    int sum[3] = {0, 0, 0};
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x) {
            const QRgb c = patch.pixel(x, y);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
    const int count = patch.width() * patch.height();
    // Integer division truncates each average toward zero.
    setColorValues(sum[0] / count, sum[1] / count, sum[2] / count);
    updatePicture();
    emit valueUpdated();
}

void HDRPositionPicker::pickPosition(const QLabel* label, const QPointF& position)
{
    const int w = label->width();
    const int h = label->height();
    if (w <= 0 || h <= 0)
        return;
    // Clamping keeps clicks outside the label at the nearest edge.
    setPointConstrained(clampFloat(float(position.x()) / float(w), 0.0f, 1.0f),
                        clampFloat(float(position.y()) / float(h), 0.0f, 1.0f), 0);
    emit valueUpdated();
}

// ---- curves ------------------------------------------------------------------

void HDRPositionPicker::setPresetComboSilently(int index)
{
    if (m_pPresetCombo)
        m_pPresetCombo->setCurrentIndexSilently(index, true);
}

void HDRPositionPicker::setSplinePreset(int family, int index)
{
    if (m_iKind == ePICKER_SPLINE && m_pPresetCombo && family == m_iSplineFamily) {
        // Re-selecting the current index does not emit currentIndexChanged, so the points are
        // loaded directly; index 0 loads nothing either way.
        if (m_pPresetCombo->currentIndex() == index && index > 0)
            loadSplinePresetPoints(index);  // the combo would not signal
        // When the index does change, the combo's signal reaches comboBoxIndexChanged, which loads
        // the preset, redraws and emits valueUpdated before this returns.
        m_pPresetCombo->setCurrentIndex(index);
    }
    // With another family, or a picker that is not a spline, the combo and points are left alone
    // and only the family and index are stored.
    m_iSplineFamily = family;
    m_iSplinePreset = index;
    // The current points become the defaults that resetToDefaults restores.
    m_Default = m_Current;
}

void HDRPositionPicker::loadSplinePresetPoints(int index)
{
    const SPickerBlock preset = splinePreset(m_iSplineFamily, index);
    for (int n = 0; n < PICKER_POINTS; ++n)
        setPoint(preset.x(n), preset.y(n), n);
}

int HDRPositionPicker::matchSplinePreset()
{
    if (m_iKind != ePICKER_SPLINE)
        return 0;
    // The combo shows the matched index without emitting a change, so the points are not reloaded.
    const int index = ::matchSplinePreset(m_iSplineFamily, m_Current);
    setPresetComboSilently(index);
    return index;
}

void HDRPositionPicker::comboBoxIndexChanged(int index)
{
    if (m_iKind != ePICKER_SPLINE)
        return;
    if (sender() == m_pPresetCombo) {
        // Index 0 and -1 load nothing and neither redraw nor emit.
        if (index <= 0)
            return;
        loadSplinePresetPoints(index);
    }
    updatePicture();
    emit valueUpdated();
}

bool HDRPositionPicker::saveSpline(const QString& path) const
{
    return saveSplineFile(path, m_Current);
}

bool HDRPositionPicker::loadSpline(const QString& path)
{
    const bool loaded = loadSplineFile(path, m_Current);
    // The combo goes to its first entry whether or not the load succeeded.
    setPresetComboSilently(0);
    return loaded;
}

void HDRPositionPicker::curveLoaded()
{
    updatePicture();
    emit valueUpdated();
}

// The curve clipboard shared by all curve pickers; empty without a settings
// folder.
static QString clipboardPath()
{
    const QString folder = hostSettingsPath();
    // Empty when the host has no settings folder; the clipboard buttons then write nothing.
    return folder.isEmpty() ? QString() : folder + "spline.ini";
}

void HDRPositionPicker::toClipboardButtonClicked()
{
    const QString path = clipboardPath();
    // An empty path is skipped silently; only a failed write warns.
    if (!path.isEmpty() && !saveSpline(path))
        warnUnwrittenFile(this, path);
}

void HDRPositionPicker::fromClipboardButtonClicked()
{
    // Called even with an empty path, and the picture is redrawn and valueUpdated emitted whatever
    // loadSpline returns.
    loadSpline(clipboardPath());
    curveLoaded();
}

void HDRPositionPicker::saveButtonClicked()
{
    // Without a host, or when the dialog returns no path, nothing is saved.
    const QString path = viewsHost() ? viewsHost()->saveCurveFileDialog() : QString();
    if (!path.isEmpty() && !saveSpline(path))
        warnUnwrittenFile(this, path);
}

void HDRPositionPicker::loadButtonClicked()
{
    const QString path = viewsHost() ? viewsHost()->openCurveFileDialog() : QString();
    // A dialog that returns an empty path leaves the curve untouched and emits nothing.
    if (path.isEmpty())
        return;
    loadSpline(path);
    curveLoaded();
}
