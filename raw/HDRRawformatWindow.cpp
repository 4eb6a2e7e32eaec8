/*
 * Shows the supported RAW cameras as HTML in a fixed-size text browser, filtered by a producer
 * combo. The constructor loads the camera table and its producers once and sizes the browser from
 * the primary screen. It does not build any text. Each show and each producer change rebuilds the
 * HTML into m_strHtml and the browser. The browser button writes that last built text to a file
 * and opens it. Because the combo holds "all", a separator, then the producers, row r >= 2 means
 * producer r - 2, which is the row convention buildRawformatHtml expects.
 */
#include "HDRRawformatWindow.h"

#include "RawCameraList.h"
#include "RawHost.h"

#include "GUI/Controls.h"
#include "app/ProgramInfo.h"
#include "app/windows/WindowHelpers.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRRawformatWindow::HDRRawformatWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Rawformat Window Title"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is derived from 1280x1024 instead.
    const QSize size = browserSizeForScreen(screen ? screen->geometry().size() : QSize(1280, 1024));
    m_iBrowserWidth = size.width();
    m_iBrowserHeight = size.height();
    m_Cameras = loadRawCameraTable();
    m_Producers = rawCameraProducers(m_Cameras);

    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    auto* producerRow = new QHBoxLayout;
    producerRow->setAlignment(Qt::AlignCenter);
    m_pProducerLabel = new QLabel(tr("Hersteller:"), this);
    m_pProducerCombo = new GUI::CComboBox(this);
    m_pProducerCombo->setFixedWidth(200);
    m_pProducerCombo->setToolTip(richToolTip(tr("Tooltip Hersteller wählen")));
    m_pProducerCombo->addItem(tr("alle Hersteller"));
    // The separator takes combo row 1, so producer i sits at row i + 2; removing it would shift
    // every filter by one producer.
    m_pProducerCombo->insertSeparator(1);
    for (const QString& producer : m_Producers)
        m_pProducerCombo->addItem(producer);
    m_pProducerCombo->setMaxVisibleItems(30);
    // Connected only after the items are added: the first addItem changes the current index, and a
    // connected buildText would then run before m_pTextBrowser exists.
    connect(m_pProducerCombo, &QComboBox::currentIndexChanged, this,
            &HDRRawformatWindow::producerSelected);
    producerRow->addWidget(m_pProducerLabel);
    producerRow->addWidget(m_pProducerCombo);
    column->addLayout(producerRow);

    m_pTextBrowser = new QTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    // A fixed size, so the dialog's layout does not grow with long lists; the browser scrolls
    // instead.
    m_pTextBrowser->setFixedSize(m_iBrowserWidth, m_iBrowserHeight);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(m_pTextBrowser);

    auto* buttons = new QHBoxLayout;
    m_pBrowserButton = makeDialogButton(tr("im Browser öffnen"),
                                        tr("Tooltip Rawformat im Browser öffnen"), 126, 34, this);
    m_pCloseButton =
        makeDialogButton(tr("Schließen"), tr("Rawformat Window verlassen"), 126, 34, this);
    buttons->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    buttons->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(buttons);
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRRawformatWindow::browserClicked);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRRawformatWindow::confirmClicked);
}

// The scale f drops by 0.05 while the height does not fit. For example, a 1000x300 screen gives
// 700x350, then 650x325, then 600x300, and stops at 550x275. The loop also stops once f reaches
// 0.05, even if the height still does not fit.
QSize HDRRawformatWindow::browserSizeForScreen(const QSize& screen)
{
    float f = 0.7f;
    int width = 0, height = 0;
    do {
        width = int(float(screen.width()) * f);
        height = int(float(screen.width()) * f * 0.5f);
        f -= 0.05f;
    } while (height >= screen.height() && f > 0.05f);
    return QSize(width, height);
}

void HDRRawformatWindow::buildText()
{
    SRawformatTexts texts;
    texts.title = tr("Rawformat Title");
    texts.programLine = programDisplayName() + " " + Program::versionText();
    texts.filterCaption = tr("Suchfilter");
    // The combo's current row picks the filter: 0 lists every producer, and 2 or more lists one
    // producer.
    m_strHtml = buildRawformatHtml(m_Cameras, m_Producers, m_pProducerCombo->currentIndex(), texts);
    m_pTextBrowser->setHtml(m_strHtml);
}

void HDRRawformatWindow::producerSelected(int) { buildText(); }

void HDRRawformatWindow::confirmClicked() { close(); }

void HDRRawformatWindow::browserClicked()
{
    const QString path = rawHost().settingsPath() + "rawformat.html";
    QString error;
    // On a failed write, the warning shows the path and the reason, and no browser is opened.
    if (!writeRawformatHtml(path, m_strHtml, &error)) {
        HDRMessageBox box(
            this, QMessageBox::Warning, tr("Rawformat Window Title"),
            tr("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, error), QString(),
            tr("OK"));
        box.exec();
        return;
    }
    openPageInBrowser(this, path);
}

void HDRRawformatWindow::showEvent(QShowEvent* event)
{
    // Rebuilt before the base show, so each opening reflects the current combo row; this is also
    // where the first text is built.
    buildText();
    QDialog::showEvent(event);
}
