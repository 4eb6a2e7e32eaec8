// The EXIF dock: the metadata of one exposure in eight collapsible sections
// (FreeImage metadata models 1 to 8), one HTML table each, and a button that
// opens the GPS position on a web map. The dock keeps its own copy of the
// captions and tables, so it never reads an exposure that may be gone.
#pragma once

#include "GUI/Dialogs.h"

#include <QMap>
#include <QUrl>

class CExposure;
class HDRCollapsible;
class QPushButton;
class QTextBrowser;

class HDRExifDockwidget : public HDRDockWidget {
    Q_OBJECT
public:
    static constexpr int kSections = 8;

    HDRExifDockwidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Shows the exposure's metadata: a section for each group that has both
    // a caption and a table; the others are hidden.
    void setExposure(CExposure* exposure);
    void resetSections();
    void helpText(QString& text) override { text.clear(); }

    HDRCollapsible* section(int index) const { return m_pSections[index]; }
    QTextBrowser* browser(int index) const { return m_pBrowsers[index]; }
    QPushButton* gpsButton() const { return m_pGpsButton; }

    // The map address of a position given as decimal degree texts; invalid
    // unless both are numbers within +-90 and +-180.
    static QUrl mapUrl(const QString& latitude, const QString& longitude);

signals:
    void closeClicked();

public slots:
    void resizeContent();
    void gpsButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setSectionsExpanded();
    // The map address of the current series' master exposure.
    QUrl masterMapUrl() const;

    HDRCollapsible* m_pSections[kSections] = {};
    QTextBrowser* m_pBrowsers[kSections] = {};
    QPushButton* m_pGpsButton = nullptr;
    bool m_bHasExif = false;
    QMap<int, QString> m_Captions;
    QMap<int, QString> m_Tables;
};
