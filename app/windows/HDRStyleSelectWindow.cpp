/*
 * A colour picker window. A press or drag on the colour field becomes a pair of fractions. The
 * engine turns those fractions into a palette image and a pending colour, and the swatch shows
 * that colour. showEvent takes its start position from the current colour. updatePreview redraws
 * the field and recomputes the pending colour whenever the position or the bright switch changes.
 * The pending colour and border become current only in confirmClicked; discarding just closes and
 * leaves the current values as they were.
 */
#include "HDRStyleSelectWindow.h"

#include "WindowHelpers.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Helpers.h"
#include "engine/analysis/views/MP_Histogram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fractions stay off the exact edges. For example, a drag that leaves the label at x = -5 gives
// 0.001 rather than a negative value.
constexpr float kMinFraction = 0.001f;
constexpr float kMaxFraction = 0.999f;
// This is the grid size handed to MP_UI_GetStylePaletteValue when showEvent looks up the field
// position of the current colour. It is not the size of the drawn field.
constexpr int kSearchWidth = 400;
constexpr int kSearchHeight = 100;

const char* const kFrameStyle =
    "QLabel { border-style: solid; border-width: 1px; border-color: black; }";

QPixmap pixmapOf(QImage& image) { return CThreadSafePixmap(&image).pixmap; }

}  // namespace

QPointF HDRStyleColorLabel::fractionOf(const QPoint& position, int width, int height)
{
    // A zero or negative size gives 0, which the clamp raises to 0.001, so there is never a
    // division by zero.
    const float x = width > 0 ? float(position.x()) / float(width) : 0.0f;
    const float y = height > 0 ? float(position.y()) / float(height) : 0.0f;
    return QPointF(clampFloat(x, kMinFraction, kMaxFraction),
                   clampFloat(y, kMinFraction, kMaxFraction));
}

void HDRStyleColorLabel::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, then the position is reported, so a single press already
    // selects a colour.
    QLabel::mousePressEvent(event);
    emitPosition(event->position().toPoint());
}

void HDRStyleColorLabel::mouseMoveEvent(QMouseEvent* event)
{
    // No mouse tracking is set up here, so Qt delivers move events only while a button is held.
    // The picker therefore follows drags, not hovering.
    QLabel::mouseMoveEvent(event);
    emitPosition(event->position().toPoint());
}

void HDRStyleColorLabel::emitPosition(const QPoint& position)
{
    const QRect area = geometry();
    // Only the geometry's size is used, because the position is already relative to the label. For
    // a 350-pixel field, a press at x = 175 gives 0.5.
    const QPointF fraction =
        fractionOf(position, area.right() - area.left() + 1, area.bottom() - area.top() + 1);
    emit valueSelected(float(fraction.x()), float(fraction.y()));
}

HDRStyleSelectWindow::HDRStyleSelectWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Interface Stil anpassen"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    auto* group = new QGroupBox(tr("Stil anpassen"), this);
    group->setFixedWidth(550);
    auto* groupLayout = new QVBoxLayout(group);
    column->addWidget(group);

    auto* row1 = new QHBoxLayout;
    groupLayout->addLayout(row1);
    m_pColorField = new HDRStyleColorLabel(group);
    m_pColorField->setFixedSize(kFieldWidth, kFieldHeight);
    m_pSwatch = new HDRStyleColorLabel(group);
    m_pSwatch->setFixedSize(kSwatchSize, kSwatchSize);
    for (HDRStyleColorLabel* label : {m_pColorField, m_pSwatch}) {
        label->setScaledContents(true);
        label->setStyleSheet(QLatin1String(kFrameStyle));
    }
    m_pColorField->setToolTip(richToolTip(tr("Tooltip ColorSelectLabel")));
    m_pSwatch->setToolTip(richToolTip(tr("Tooltip ColorLabel")));
    row1->addWidget(m_pColorField, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row1->addWidget(m_pSwatch, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_pColorField, &HDRStyleColorLabel::valueSelected, this,
            &HDRStyleSelectWindow::styleColorSelected);

    auto* row2 = new QHBoxLayout;
    groupLayout->addLayout(row2);
    m_pBrightCheckBox = new QCheckBox(tr("helles Design"), group);
    m_pBorderCheckBox = new QCheckBox(tr("rundes Design"), group);
    m_pBrightCheckBox->setToolTip(richToolTip(tr("Tooltip helles Design")));
    m_pBorderCheckBox->setToolTip(richToolTip(tr("Tooltip rundes Design")));
    for (QCheckBox* box : {m_pBrightCheckBox, m_pBorderCheckBox}) {
        box->setChecked(true);
        row2->addWidget(box, 0, Qt::AlignBottom | Qt::AlignLeft);
    }
    connect(m_pBrightCheckBox, &QCheckBox::clicked, this,
            &HDRStyleSelectWindow::brightCheckBoxClicked);
    connect(m_pBorderCheckBox, &QCheckBox::clicked, this,
            &HDRStyleSelectWindow::borderCheckBoxClicked);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch(1);
    m_pApplyButton = makeDialogButton(tr("Übernehmen"), tr("tooltip Übernehmen"), 76, 34, this);
    m_pDiscardButton = makeDialogButton(tr("Verwerfen"), tr("tooltip Verwerfen"), 76, 34, this);
    buttons->addWidget(m_pApplyButton, 0, Qt::AlignBottom | Qt::AlignRight);
    buttons->addWidget(m_pDiscardButton, 0, Qt::AlignBottom | Qt::AlignRight);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::confirmClicked);
    connect(m_pDiscardButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::discardClicked);
}

bool HDRStyleSelectWindow::isBrightColour(int colour)
{
    // This sums the three 8-bit channels of 0xRRGGBB. For 0x808080 the sum is 128 × 3 = 384, which
    // is bright; for 0x7F7F7F it is 381, which is dark.
    return ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF) > 383;
}

void HDRStyleSelectWindow::setStyle(int colour, bool border)
{
    // Current and pending values are set together, so a window closed without confirming still
    // holds matching values.
    m_iCurrentColor = m_iPendingColor = colour;
    m_bCurrentBorder = m_bPendingBorder = border;
    // Only the border box is set here; showEvent sets the bright box from the colour.
    m_pBorderCheckBox->setChecked(border);
}

void HDRStyleSelectWindow::showEvent(QShowEvent* event)
{
    // The bright state must be set before the position search, because the search is told which
    // field to search in.
    m_pBrightCheckBox->setChecked(isBrightColour(m_iCurrentColor));
    MP_UI_GetStylePaletteValue(kSearchWidth, kSearchHeight, m_iCurrentColor,
                               m_pBrightCheckBox->isChecked() ? 1 : 0, &m_fPosX, &m_fPosY);
    updatePreview();
    // The preview is drawn before the dialog shows, so the first paint already holds the field and
    // swatch.
    HDRInfoDialog::showEvent(event);
}

void HDRStyleSelectWindow::updatePreview()
{
    QImage field(kFieldWidth, kFieldHeight, QImage::Format_ARGB32);
    // The stride is passed in pixels, which is bytesPerLine / 4 for 32-bit ARGB. The returned
    // colour at (m_fPosX, m_fPosY) becomes the pending colour.
    m_iPendingColor = MP_UI_DrawStylePalette(reinterpret_cast<uint32_t*>(field.bits()), kFieldWidth,
                                             kFieldHeight, int(field.bytesPerLine() / 4), m_fPosX,
                                             m_fPosY, m_pBrightCheckBox->isChecked() ? 1 : 0);
    m_pColorField->setPixmap(pixmapOf(field));
    QImage swatch(kSwatchSize, kSwatchSize, QImage::Format_ARGB32);
    // The alpha byte is forced to opaque over the 0xRRGGBB value.
    swatch.fill(QColor::fromRgb(QRgb(0xFF000000u | uint32_t(m_iPendingColor))));
    m_pSwatch->setPixmap(pixmapOf(swatch));
}

void HDRStyleSelectWindow::styleColorSelected(float x, float y)
{
    m_fPosX = x;
    m_fPosY = y;
    updatePreview();
}

// Switching between the bright and dark fields keeps the position but changes the pending colour
// under it.
void HDRStyleSelectWindow::brightCheckBoxClicked() { updatePreview(); }

void HDRStyleSelectWindow::borderCheckBoxClicked()
{
    // Like the colour, the border choice stays pending until it is confirmed.
    m_bPendingBorder = m_pBorderCheckBox->isChecked();
}

void HDRStyleSelectWindow::discardClicked() { close(); }

void HDRStyleSelectWindow::confirmClicked()
{
    m_iCurrentColor = m_iPendingColor;
    m_bCurrentBorder = m_bPendingBorder;
    close();
}

void HDRStyleSelectWindow::done(int result) { HDRInfoDialog::done(result); }
