// The choice of the interface's free colour: an engine-drawn colour field, a
// swatch of the picked colour, a bright/dark field switch and the round
// design switch. The main window sets the current style, runs the window and
// reads the accepted colour and flag afterwards.
#pragma once

#include "GUI/Dialogs.h"

#include <QLabel>
#include <QPointF>

class QCheckBox;
class QPushButton;

class HDRStyleColorLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // A mouse position as fractions of the label, held inside [0.001, 0.999].
    static QPointF fractionOf(const QPoint& position, int width, int height);

signals:
    void valueSelected(float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void emitPosition(const QPoint& position);
};

class HDRStyleSelectWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    static constexpr int kFieldWidth = 350;
    static constexpr int kFieldHeight = 150;
    static constexpr int kSwatchSize = 150;

    explicit HDRStyleSelectWindow(QWidget* parent = nullptr);

    void setStyle(int colour, bool border);
    // A colour opens with the bright field when R + G + B is above 383.
    static bool isBrightColour(int colour);

    int m_iCurrentColor = 0x808080;
    bool m_bCurrentBorder = true;
    int m_iPendingColor = 0x808080;
    bool m_bPendingBorder = true;
    float m_fPosX = 0.5f;
    float m_fPosY = 0.5f;

    HDRStyleColorLabel* colorField() const { return m_pColorField; }
    QCheckBox* brightCheckBox() const { return m_pBrightCheckBox; }
    QCheckBox* borderCheckBox() const { return m_pBorderCheckBox; }
    QPushButton* applyButton() const { return m_pApplyButton; }
    QPushButton* discardButton() const { return m_pDiscardButton; }

public slots:
    void styleColorSelected(float x, float y);
    void brightCheckBoxClicked();
    void borderCheckBoxClicked();
    void discardClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updatePreview();

    HDRStyleColorLabel* m_pColorField = nullptr;
    HDRStyleColorLabel* m_pSwatch = nullptr;
    QCheckBox* m_pBrightCheckBox = nullptr;
    QCheckBox* m_pBorderCheckBox = nullptr;
    QPushButton* m_pApplyButton = nullptr;
    QPushButton* m_pDiscardButton = nullptr;
};
