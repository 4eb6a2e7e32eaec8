/*
 * Lays out 56 icon buttons in seven rows of eight, with a close button below. A click records the
 * index of the sending button and closes the window. m_iChosenIndex is reset to -1 on every show,
 * so a window closed without a click reads -1.
 */
#include "HDRGradientWindow.h"

#include "WindowHelpers.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

HDRGradientWindow::HDRGradientWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    initAppResources();
    setWindowTitle(tr("Select a Gradient Preset"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < kPresets; ++i) {
        // A new row starts at indices 0, 8, 16 and so on, so row is always set before it is used.
        if (i % kPerRow == 0) {
            row = new QHBoxLayout;
            column->addLayout(row);
        }
        auto* button =
            makeDialogButton(QString(), tr("Tooltip GradientButtonPreset auswählen"), 72, 72, this);
        // Icon names count from 1: index 0 gives "Gradient01", index 55 gives "Gradient56".
        button->setIcon(QIcon::fromTheme(QString::asprintf("Gradient%02d", i + 1)));
        row->addWidget(button, 0, Qt::AlignBottom | Qt::AlignRight);
        connect(button, &QPushButton::clicked, this, &HDRGradientWindow::gradientButtonClicked);
        m_pPresetButtons[size_t(i)] = button;
    }
    auto* last = new QHBoxLayout;
    column->addLayout(last);
    m_pCloseButton = makeDialogButton(tr("Schließen"), tr("Fenster schließen"), 106, 34, this);
    last->addWidget(m_pCloseButton, 0, Qt::AlignBottom | Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRGradientWindow::confirmClicked);
}

void HDRGradientWindow::gradientButtonClicked()
{
    for (int i = 0; i < kPresets; ++i)
        if (m_pPresetButtons[size_t(i)] == sender())
            m_iChosenIndex = i;
    close();
}

void HDRGradientWindow::showEvent(QShowEvent* event)
{
    // Reset before showing, so a choice from an earlier showing does not carry over.
    m_iChosenIndex = -1;
    HDRInfoDialog::showEvent(event);
}

void HDRGradientWindow::confirmClicked() { close(); }

void HDRGradientWindow::done(int result) { HDRInfoDialog::done(result); }

void callReject(QDialog* dialog)
{
    // A null dialog is ignored.
    if (dialog)
        dialog->reject();
}
