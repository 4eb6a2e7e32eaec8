/*
 * Shows texture thumbnails as buttons in the smallest of seventeen grid layouts that holds the
 * range, and returns the number of the pressed texture. selectTexture sets the range and builds
 * the layouts from 70% of the primary screen, then runs exec(). showEvent resets the fifty
 * pre-made buttons and fills them in row order starting at the minimum. Pressing an enabled button
 * stores its group id and accepts. The ids carry the texture numbers, so only filled buttons
 * report a real number.
 */
#include "CTextureSelector.h"

#include "GUI/CThreadSafePixmap.h"
#include "engine/analysis/views/MP_Overlays.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Columns and rows of each layout, ordered by capacity from 3 to 50 cells. No layout exceeds 10
// columns or 5 rows, the size of the pre-made button grid.
constexpr int kGrid[CTextureSelector::kLayouts][2] = {
    {3, 1}, {4, 1}, {6, 1}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3},
    {6, 4}, {7, 4}, {6, 5}, {8, 4}, {9, 4}, {8, 5}, {9, 5}, {10, 5}};

QRect availableScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 area is assumed.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The frame of the chosen texture: two red squares and a dark diagonal.
void drawChosenFrame(QImage& image, int size)
{
    QPainter painter(&image);
    painter.setPen(Qt::red);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(size - 2, size - 2)));
    painter.drawRect(QRect(QPoint(1, 1), QPoint(size - 3, size - 3)));
    painter.setPen(QColor(0x2E, 0x2E, 0x2E));
    painter.drawLine(QPoint(2, 2), QPoint(size - 4, size - 4));
}

}  // namespace

CTextureSelector::CTextureSelector(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Texture Selector"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto* grid = new QGridLayout;
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    column->addLayout(grid);
    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(false);
    for (int row = 0; row < kButtonRows; ++row) {
        for (int col = 0; col < kButtonColumns; ++col) {
            auto* button = new QPushButton(this);
            // The index is row*10+col, the same formula that button() reads.
            m_pButtons[size_t(row * kButtonColumns + col)] = button;
            grid->addWidget(button, row, col);
            m_pButtonGroup->addButton(button);
        }
    }
    // idPressed hands over the id that fillButtons gave the button.
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CTextureSelector::OnTextureSelected);
}

CTextureSelector::LayoutTable CTextureSelector::layoutTable(int availableWidth, int availableHeight)
{
    LayoutTable table{};
    for (int i = 0; i < kLayouts; ++i) {
        const int columns = kGrid[i][0];
        const int rows = kGrid[i][1];
        // Layouts whose cells would be 10 pixels or less stay all zero, so chooseLayout never
        // picks them for a positive count.
        if (availableWidth / columns <= 10 || availableHeight / rows <= 10)
            continue;
        // Example: 1344 by 756 available with 10 by 5 gives 134 and 151 per cell, so the size is
        // min(124, 141) = 124; the padding is 5.
        table[size_t(i)] = {
            columns, rows, std::min(availableWidth / columns - 10, availableHeight / rows - 10), 5};
    }
    return table;
}

int CTextureSelector::chooseLayout(const LayoutTable& table, int count)
{
    for (int i = 0; i < kLayouts; ++i)
        if (table[size_t(i)].columns * table[size_t(i)].rows >= count)
            return i;
    return kLayouts - 1;
}

int CTextureSelector::selectTexture(int minimum, int maximum, int value)
{
    const QRect screen = availableScreen();
    // For example, a 1920 by 1080 screen gives 1344 by 756.
    m_iAvailableWidth = int(screen.width() * 0.7);
    m_iAvailableHeight = int(screen.height() * 0.7);
    m_Layouts = layoutTable(m_iAvailableWidth, m_iAvailableHeight);
    m_iMinimum = minimum;
    m_iMaximum = maximum;
    m_iCount = maximum - minimum + 1;
    m_iChosenTexture = value;
    m_iChosenLayout = chooseLayout(m_Layouts, m_iCount);
    // The range check comes after the fields are set, so a bad range still updates them but shows
    // nothing.
    if (minimum < 0 || maximum < 0 || value < 0 || m_iCount < 1)
        return value;
    exec();
    // Stays at value when the dialog closes without a press.
    return m_iChosenTexture;
}

void CTextureSelector::OnTextureSelected(int id)
{
    m_iChosenTexture = id;
    // accept() ends exec(), and selectTexture then returns this id.
    accept();
}

void CTextureSelector::showEvent(QShowEvent* event)
{
    // The buttons are rebuilt on every show, so thumbnails from an earlier range never remain.
    resetButtons();
    fillButtons();
    adjustSize();
    const QRect screen = availableScreen();
    // The dialog is centred on the screen only after adjustSize has fixed its size.
    move(screen.center() - rect().center());
    setFocus();
    QDialog::showEvent(event);
}

void CTextureSelector::resetButtons()
{
    for (QPushButton* button : m_pButtons) {
        button->hide();
        button->setIcon(QIcon());
        button->setEnabled(false);
        // Back with an automatic (negative) id: no texture number.
        m_pButtonGroup->removeButton(button);
        m_pButtonGroup->addButton(button);
    }
    adjustSize();
}

void CTextureSelector::fillButtons()
{
    // An out-of-range layout index falls back to the largest layout.
    const int index =
        m_iChosenLayout >= 0 && m_iChosenLayout < kLayouts ? m_iChosenLayout : kLayouts - 1;
    const STextureLayout& layout = m_Layouts[size_t(index)];
    const int size = layout.size;
    int texture = m_iMinimum;
    for (int row = 0; row < layout.rows; ++row) {
        for (int col = 0; col < layout.columns; ++col, ++texture) {
            QPushButton* cell = button(row, col);
            // Each button is the thumbnail plus 5 pixels of padding on each side.
            cell->setFixedSize(size + 10, size + 10);
            cell->setIconSize(QSize(size, size));
            cell->show();
            QPixmap thumbnail;
            // Cells past the maximum, or whose thumbnail fails, stay visible but disabled, with a
            // negative id.
            if (texture <= m_iMaximum &&
                renderThumbnail(texture, size, texture == m_iChosenTexture, thumbnail)) {
                cell->setIcon(QIcon(thumbnail));
                cell->setEnabled(true);
                m_pButtonGroup->removeButton(cell);
                m_pButtonGroup->addButton(cell, texture);
            }
        }
    }
}

bool CTextureSelector::renderThumbnail(int texture, int size, bool chosen, QPixmap& pixmap)
{
    if (size <= 0)
        return false;
    // One 32-bit value per thumbnail pixel; the same buffer is reused for every thumbnail.
    m_Thumbnail.Create(uint64_t(size) * uint64_t(size));
    // Only a return of exactly 1 counts as success; anything else leaves the button empty.
    if (MP_UI_DrawTextureThumbnail(size, size, m_Thumbnail.Data(), texture) != 1)
        return false;
    // The image wraps m_Thumbnail's memory without copying it, at 4 bytes per pixel per row. The
    // frame is therefore drawn straight into that buffer, and the pixmap is taken before the next
    // call refills it.
    QImage image(reinterpret_cast<uchar*>(m_Thumbnail.Data()), size, size, size * 4,
                 QImage::Format_ARGB32);
    if (chosen)
        drawChosenFrame(image, size);
    pixmap = CThreadSafePixmap(&image).pixmap;
    return true;
}
