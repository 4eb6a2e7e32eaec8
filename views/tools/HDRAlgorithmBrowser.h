// The variant browser: up to 512 renderings of the current image side by
// side (one per film type, layer mode, optimizer type or preset), animated
// zoom and pan over the grid, and the index of the variant the user
// double-clicks as the result.
#pragma once

#include "VariantGrid.h"

#include "GUI/Dialogs.h"

#include <QFont>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>

#include <array>

class CShortcutSettings;
class QColor;
class QPainter;
class QPushButton;
class QShortcut;
class QTimer;

class algorithmviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit algorithmviewQScrollArea(QWidget* parent = nullptr);

    // The position from the last move event, in scroll-area pixels. The browser reads it directly
    // on every frame for the hover test.
    int m_iMouseX = 0, m_iMouseY = 0;
    // The previous position; drag deltas are measured from it.
    int m_iLastX = 0, m_iLastY = 0;
    // Where the drag began; the release compares against it to recognise a click.
    int m_iPressX = 0, m_iPressY = 0;
    // Set on a left press and cleared on a left release; while it is set, moves emit cursorDrag.
    bool m_bDragging = false;

signals:
    void doubleClick();
    void wheelZoom(qint32 delta);
    // Previous minus current position, in pixels.
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void mouseReferenceReleased(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class algorithmviewQLabel : public QLabel
{
public:
    explicit algorithmviewQLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HDRAlgorithmBrowser : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRAlgorithmBrowser(QWidget* parent = nullptr);
    ~HDRAlgorithmBrowser() override;

    void setShortcuts(CShortcutSettings* settings);
    void setVariantImage(const unsigned char* pixels, int index, int width, int height);
    void setPreviewItems(const QStringList& names) { m_lVariantNames = names; }
    void cancel();

    // A public field, read by drawFrame (clamped to kMaxVariants) and by the zoom shortcuts.
    int m_iVariantCount = 0;
    // -1 means closed without a pick, -2 means cancelled, and 0 or more is the index of the picked
    // variant.
    int m_iChosenIndex = -1;

    // State the tests read.
    algorithmviewQScrollArea* scrollArea() const { return m_pScrollArea; }
    algorithmviewQLabel* viewLabel() const { return m_pViewLabel; }
    QSize viewSize() const { return QSize(m_iViewWidth, m_iViewHeight); }
    QSize grid() const { return QSize(m_iColumns, m_iRows); }
    int hoverIndex() const { return m_iHoverIndex; }
    float frameInterval() const { return m_fFrameInterval; }
    float targetZoom() const { return m_fTargetZoom; }
    float maxZoom() const { return m_fMaxZoom; }
    QPointF target() const { return QPointF(m_fTargetX, m_fTargetY); }
    // The index must lie in 0..kMaxVariants-1.
    float appear(int index) const { return m_afVariantAppear[size_t(index)]; }
    const unsigned char* variantImage(int index) const { return m_apVariantImage[size_t(index)]; }
    QTimer* viewTimer() const { return m_pViewTimer; }

public slots:
    void calcView();
    void exitClicked();
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void mouseReferenceReleased(qint32 x, qint32 y);
    void shortcutZoomIn();
    void shortcutZoomOut();
    void shortcutMoveLeft();
    void shortcutMoveRight();
    void shortcutMoveUp();
    void shortcutMoveDown();
    void shortcutToStart();
    void shortcutToCenter();
    void shortcutSelect();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void drawFrame(QImage& picture);
    QFont captionFont(QSize cell, bool hover) const;
    int captionLineHeight(QSize cell) const;
    void drawCaption(QPainter& painter, const QRect& box, QSize cell, const QString& name,
                     bool hover) const;
    void drawEmptyCell(QPainter& painter, QPointF centre, QSize size, int captionHeight,
                       const QColor& border) const;
    void setTargetZoom(float zoom);
    void setTargetX(float x);
    void setTargetY(float y);

    algorithmviewQScrollArea* m_pScrollArea = nullptr;
    algorithmviewQLabel* m_pViewLabel = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTimer* m_pViewTimer = nullptr;
    int m_iViewWidth = 0, m_iViewHeight = 0;
    // The grid of the last drawn frame; the move shortcuts step by one column or one row.
    int m_iColumns = 1, m_iRows = 1;
    // The timer period in milliseconds; it also scales the easing and the wheel zoom.
    float m_fFrameInterval = 1.0f;
    // The callers' buffers, not owned here; done clears them to null.
    std::array<const unsigned char*, Variants::kMaxVariants> m_apVariantImage{};
    std::array<int, Variants::kMaxVariants> m_aiVariantWidth{}, m_aiVariantHeight{};
    std::array<float, Variants::kMaxVariants> m_afVariantAppear{};
    int m_iHoverIndex = -1;
    QStringList m_lVariantNames;
    // Targets set by input; drawing uses the eased values on the next line.
    float m_fTargetZoom = 1.0f, m_fTargetX = 0.5f, m_fTargetY = 0.5f;
    float m_fZoom = 1.0f, m_fOffsetX = 0.5f, m_fOffsetY = 0.5f;
    // Recomputed from the drawn thumbnails on every frame.
    float m_fMaxZoom = 2.2f;
    // Half a cell as a fraction of the view; the bounds for the target offsets.
    float m_fMarginX = 0.1f, m_fMarginY = 0.1f;
    // One per action, in the order of setShortcuts' table.
    std::array<QShortcut*, 9> m_apShortcuts{};
};
