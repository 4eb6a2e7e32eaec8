// The picture label of the central preview: paints the picture scaled to its
// own size, the navigator while the user drags and the busy texts of long
// runs; reports the pixel under the mouse, turns wheel turns into zoom
// requests and shows a pixel loupe during colour picks.
#pragma once

#include "PreviewScaler.h"

#include <QLabel>
#include <QPixmap>

class _QScrollArea;

class _QPreviewLabel : public QLabel {
    Q_OBJECT
public:
    explicit _QPreviewLabel(_QScrollArea* scrollArea);
    ~_QPreviewLabel() override;

    // The picture, or none. While there is one the label paints every pixel
    // it covers (composition mode Source), so the widgets behind it are not
    // painted first.
    void setPicture(const QPixmap& pixmap);
    void clearPicture();
    bool isMouseInside() const { return m_bMouseInside; }
    bool isNavigatorShown() const { return m_bNavigatorShown; }
    QLabel* loupe() const { return m_pLoupe; }
    // Pixmap coordinates of a label position, clamped into the pixmap; false
    // without a pixmap or while the label has no width.
    bool mapToPixmap(const QPoint& position, QPoint& pixel) const;

signals:
    void moveSignal(QPoint position, QRgb colour);
    void leaveSignal();
    void wheelZoom(qint32 delta, QPoint position);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isColourPick() const;
    void updateLoupe(const QPoint& pixel, const QPoint& globalPosition);
    void paintPicture(class QPainter& painter, const QPixmap& shown, const QRect& exposed);
    void paintNavigator(class QPainter& painter);
    void paintBusyTexts(class QPainter& painter);
    const QPixmap& navigatorThumbnail(const QSize& box);

    _QScrollArea* m_pScrollArea = nullptr;
    QLabel* m_pLoupe = nullptr;
    bool m_bMouseInside = false;
    bool m_bNavigatorShown = false;
    // The navigator's thumbnail, made once per picture and box size.
    QPixmap m_Thumbnail;
    QPixmap m_VeiledThumbnail;
    CPreviewScaler m_Scaler;
    qint64 m_iThumbnailKey = 0;
};
