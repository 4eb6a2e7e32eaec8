// A small picture label of an exposure (or a batch thumbnail) that reports
// clicks, double clicks and the mouse entering and leaving, and that toggles
// a highlight frame when clicked.
#pragma once

#include <QLabel>

class HDRExposureLabel : public QLabel {
    Q_OBJECT
public:
    explicit HDRExposureLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Applies the style and stores the state, only while highlighting is
    // enabled.
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_bHighlighted; }
    // Applies the style of the state without storing it.
    void updateHighlightStyle(bool on);
    // The style sheet of the highlighted or the normal state.
    QString highlightStyle(bool on) const;

    bool m_bHighlighted = false;
    bool m_bHighlightEnabled = true;
    bool m_bSticky = false;
    bool m_bIgnoreClicks = false;
    int m_iBorderWidth = 2;

signals:
    void clicked();
    void doubleClicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
