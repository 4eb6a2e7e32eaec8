#include "HDRHistogramDockWidget.h"

#include "ClickLabel.h"
#include "ViewHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString& title, QWidget* parent,
                                               Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    contentLayout()->setSizeConstraint(QLayout::SetFixedSize);
    contentLayout()->setContentsMargins(6, 6, 6, 6);
    // The dock takes the size of its contents (fitToContents): nothing to
    // scroll, so no scroll bar may take room from the histogram.
    scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    struct SBox {
        QCheckBox** box;
        const char* text;
        const char* toolTip;
        const char* sheet;
        bool checked;
    };
    const SBox boxes[] = {
        {&m_pLuminance, QT_TR_NOOP("Luminanz"), QT_TR_NOOP("tooltip Histogramm Luminanz"), "",
         true},
        {&m_pRed, QT_TR_NOOP("R"), QT_TR_NOOP("tooltip Histogramm Rotanteil"),
         "QCheckBox { color: red; }", true},
        {&m_pGreen, QT_TR_NOOP("G"), QT_TR_NOOP("tooltip Histogramm Grünanteil"),
         "QCheckBox { color: green; }", true},
        {&m_pBlue, QT_TR_NOOP("B"), QT_TR_NOOP("tooltip Histogramm Blauanteil"),
         "QCheckBox { color: blue; }", true},
        {&m_pCumulative, QT_TR_NOOP("kumulativ"), QT_TR_NOOP("tooltip Histogramm kumulativ"), "",
         false},
    };
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    contentLayout()->addLayout(row);
    for (const SBox& b : boxes) {
        auto* box = new QCheckBox(tr(b.text));
        box->setToolTip(richToolTip(tr(b.toolTip)));
        box->setStyleSheet(b.sheet);
        box->setChecked(b.checked);
        row->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);
        *b.box = box;
    }

    m_pLabel = new _QLabel(this);
    m_pLabel->setFixedSize(270, 160);
    contentLayout()->addWidget(m_pLabel);
    connect(m_pLabel, &_QLabel::clicked, this, &HDRHistogramDockWidget::labelClicked);

    contentWidget()->adjustSize();
    contentWidget()->installEventFilter(this);
    connect(this, &QDockWidget::topLevelChanged, this, &HDRHistogramDockWidget::fitToContents);
    fitToContents();
}

// The 270 px picture and the switches above it take 282 px in the toolkit's
// usual 9 pt font; a desktop's larger font widens the switches' row, and the
// title bar, shown only while docked, changes the height. The dock follows
// both, so every switch shows its whole text and the picture is never
// covered.
void HDRHistogramDockWidget::fitToContents()
{
    const int frame = 2 * scrollArea()->frameWidth();
    scrollArea()->setFixedSize(contentWidget()->size() + QSize(frame, frame));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->invalidate();
    setFixedSize(layout()->minimumSize());
}

bool HDRHistogramDockWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == contentWidget() && event->type() == QEvent::Resize)
        fitToContents();
    return HDRDockWidget::eventFilter(watched, event);
}

void HDRHistogramDockWidget::setHistogramPixmap(const QPixmap& pixmap)
{
    m_pLabel->setPixmap(pixmap);
}

void HDRHistogramDockWidget::closeEvent(QCloseEvent* event)
{
    emit closeClicked();
    QDockWidget::closeEvent(event);
}
