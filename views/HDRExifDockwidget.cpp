/*
 * Shows an exposure's EXIF data as a column of collapsible sections, each with an HTML table in a
 * text browser, and a button that opens the series master's GPS position on a map. setExposure
 * fills the caption and table maps keyed 1..kSections, shows only groups that have both, and calls
 * resizeContent. resizeContent sizes each visible section from its table's row count and sets the
 * content widget's size from their sum. Collapsing a section reruns resizeContent through the
 * connection made in the constructor.
 */
#include "HDRExifDockwidget.h"

#include "ViewHelpers.h"
#include "ViewsHost.h"

#include "app/UrlOpener.h"
#include "model/CExposure.h"

#include "GUI/HDRCollapsible.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kSectionWidth = 580;

bool inRange(const QString& text, double limit)
{
    // Text counts only if it parses as a number after trimming; with limit 90, "10.5" passes while
    // "95" and an empty string fail.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v >= -limit && v <= limit;
}

}  // namespace

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setMinimumSize(282, 282);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    contentLayout()->setContentsMargins(1, 1, 1, 1);
    contentLayout()->setSpacing(1);
    contentLayout()->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The widgets are indexed from 0, while the EXIF groups in the maps are keyed from 1.
    for (int i = 0; i < kSections; ++i) {
        auto* section = new HDRCollapsible(this);
        section->titleLabel()->setTextFormat(Qt::PlainText);
        contentLayout()->addWidget(section);
        section->setStyleSheet("padding-top: 0px;");
        auto* browser = new QTextBrowser(this);
        section->addWidget(browser, true, true);
        browser->setStyleSheet("padding-top: 6px;");
        // The section's height is counted from its rows; a short table
        // shrinks the browser, never the header above it.
        browser->setMinimumHeight(1);
        browser->setContextMenuPolicy(Qt::NoContextMenu);
        browser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        browser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        // Only the first two sections start expanded.
        section->setExpanded(i < 2);
        m_pSections[i] = section;
        m_pBrowsers[i] = browser;
    }
    for (HDRCollapsible* section : m_pSections)
        connect(section, &HDRCollapsible::collapse, this, &HDRExifDockwidget::resizeContent);

    auto* gap = new QLabel(this);
    gap->setFixedHeight(10);
    contentLayout()->addWidget(gap);

    m_pGpsButton = new QPushButton(tr("GPS auf Google Maps öffnen"), this);
    m_pGpsButton->setToolTip(richToolTip(tr("tooltip GPS auf Google Maps öffnen")));
    m_pGpsButton->setFixedHeight(30);
    contentLayout()->addWidget(m_pGpsButton);
    connect(m_pGpsButton, &QPushButton::clicked, this, &HDRExifDockwidget::gpsButtonClicked);
    setSectionsExpanded();
}

void HDRExifDockwidget::setSectionsExpanded()
{
    for (int i = 0; i < kSections; ++i) {
        // Signals are blocked so the collapse signal does not run resizeContent for each section;
        // any earlier blocked state is restored afterwards.
        const bool blocked = m_pSections[i]->blockSignals(true);
        m_pSections[i]->setExpanded(i < 2);
        m_pSections[i]->blockSignals(blocked);
    }
}

void HDRExifDockwidget::resetSections() { setSectionsExpanded(); }

void HDRExifDockwidget::setExposure(CExposure* exposure)
{
    // A null exposure gives empty maps, so every section hides and the title ends with an empty
    // file name.
    m_bHasExif = exposure != nullptr;
    m_Captions = exposure ? exposure->Exif() : QMap<int, QString>();
    m_Tables = exposure ? exposure->ExifTables() : QMap<int, QString>();
    setWindowTitle(m_sTitle + ": " + (exposure ? exposure->FileName() : QString()));
    for (int k = 1; k <= kSections; ++k) {
        HDRCollapsible* section = m_pSections[k - 1];
        // The exposure keeps an empty caption and table for every group the
        // photo has no tags for: such a section stays hidden.
        if (m_Captions.value(k).isEmpty() || m_Tables.value(k).isEmpty()) {
            section->hide();
            continue;
        }
        section->setTitle(m_Captions.value(k));
        m_pBrowsers[k - 1]->setHtml(m_Tables.value(k));
        section->show();
    }
    resizeContent();
}

void HDRExifDockwidget::resizeContent()
{
    // Without EXIF data the sizes keep their last values.
    if (!m_bHasExif)
        return;
    int sum = 0;
    for (int k = 1; k <= kSections; ++k) {
        HDRCollapsible* section = m_pSections[k - 1];
        if (section->isHidden())
            continue;
        // Rows are counted by each literal "<tr>", ignoring case; an expanded table with 10 rows
        // gets 17 * 10 + 67 = 237 pixels, and a collapsed section gets 50.
        const int rows = int(m_Tables.value(k).count("<tr>", Qt::CaseInsensitive));
        const int height = section->isExpanded() ? 17 * rows + 67 : 50;
        section->setFixedSize(kSectionWidth, height);
        sum += height;
    }
    // The content is 600 wide and 50 taller than the sections, to leave room for the gap and the
    // button below them.
    contentWidget()->setFixedSize(kSectionWidth + 20, sum + 50);
    setMaximumWidth(contentWidget()->maximumWidth() + 20);
}

QUrl HDRExifDockwidget::mapUrl(const QString& latitude, const QString& longitude)
{
    // A value that is unparsable or out of range gives an empty, invalid URL, which hides the
    // button and makes a click do nothing; "10.5" and "20.25" give the fragment map=17/10.5/20.25.
    if (!inRange(latitude, 90.0) || !inRange(longitude, 180.0))
        return QUrl();
    QUrl url("https://www.openstreetmap.org/");
    url.setFragment("map=17/" + latitude.trimmed() + "/" + longitude.trimmed());
    return url;
}

QUrl HDRExifDockwidget::masterMapUrl() const
{
    IViewsHost& host = activeViewsHost();
    // Without a series there is no master and no URL.
    const CExposure* master = host.hasSeries() ? host.seriesMaster() : nullptr;
    return master ? mapUrl(master->GpsLatitudeDecimal(), master->GpsLongitudeDecimal()) : QUrl();
}

void HDRExifDockwidget::gpsButtonClicked()
{
    const QUrl url = masterMapUrl();
    // Only a valid https URL is opened.
    if (url.isValid() && url.scheme() == "https")
        openExternalUrl(url);
}

void HDRExifDockwidget::showEvent(QShowEvent* event)
{
    // The button's visibility is decided each time the dock is shown, from the master's
    // coordinates at that moment.
    m_pGpsButton->setVisible(masterMapUrl().isValid());
    QWidget::showEvent(event);
    resizeContent();
    // If the dock is still hidden after the base handler, its width limits are left unchanged.
    if (!isVisible())
        return;
    // When floating, the dock may grow from 282 up to the content width plus 20; when docked, it
    // is held at 282.
    if (isFloating()) {
        setMinimumWidth(282);
        setMaximumWidth(contentWidget()->width() + 20);
    } else {
        setFixedWidth(282);
    }
}

void HDRExifDockwidget::closeEvent(QCloseEvent* event)
{
    // The signal goes out before the base close handling.
    emit closeClicked();
    QDockWidget::closeEvent(event);
}
