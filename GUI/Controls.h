// The remaining small controls: the base of self-drawn image labels, a
// button group, a focus-bound combo box, a line edit that reports confirmed
// edits, a highlightable push button and the framed section panel.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPushButton>

class QAbstractButton;
class QPainter;

namespace GUI {

class CBaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CBaseLabel(QWidget* parent = nullptr);

    void setMargin(float margin);
    float margin() const { return m_fMargin; }
    QRectF innerRectF() const;
    QPair<double, double> relativePos(const QPoint& point) const;
    QRect innerRect() const;
    QPair<double, double> relativePosInt(const QPoint& point) const;
    static void paintBorder(QWidget* widget, QPainter& painter);

private:
    float m_fMargin = 0.0f;
};

// Rectangle of the label's pixmap at the origin; empty without a pixmap.
QRectF pixmapRectF(const QLabel* label);

// The colour of the expanded "STYLE_BACKGROUND"; black when it is not a
// hexadecimal number.
QColor styleBackgroundColor();

class CButtonGroup : public QObject
{
    Q_OBJECT
public:
    explicit CButtonGroup(QObject* parent = nullptr);

    void addButton(QAbstractButton* button, int id);
    void setButtonsEnabled(bool enabled);
    void setCheckedIndex(int index);
    void clearSelection(bool silent);

signals:
    void SigButtonPressed(int id);

public slots:
    void OnButtonClicked();

private:
    QList<QAbstractButton*> m_Buttons;
    QList<int> m_Ids;
};

class CComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);
    void setCurrentIndexSilently(int index, bool silent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class QLineEditExt : public QLineEdit
{
    Q_OBJECT
public:
    explicit QLineEditExt(QWidget* parent = nullptr);

signals:
    void SigEditingFinished();

public slots:
    void OnEditingFinished();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bSuppress = false;
};

class CPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CPushButton(QWidget* parent = nullptr);
    void setColor(const QColor& color) { m_Color = color; }
    void setHighlighted(bool on);

private:
    QColor m_Color = Qt::red;
};

class CSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CSectionFrame(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace GUI
