// The view options above the RAW module's panel (zoom slider, preview mode,
// smooth transformation) and the histogram of what the preview shows.
#pragma once

#include "GUI/Controls.h"
#include "GUI/Helpers.h"
#include "Helper/HelperBuffers.h"

#include <QLabel>

class CRawModuleImage;
class QPushButton;
namespace GUI {
class CSlider;
}

class CRawModuleOptions : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CRawModuleOptions(QWidget* parent = nullptr);

    // Only stores the pointer; it stays null until set, so any code that reads m_pImage must allow
    // for null.
    void setImage(CRawModuleImage* image) { m_pImage = image; }
    void refresh();

    // Public state next to its buttons; both modes start switched off.
    bool m_bPreviewMode = false;
    bool m_bSmoothTransform = false;
    QPushButton* m_pPreviewModeButton = nullptr;
    QPushButton* m_pSmoothButton = nullptr;
    GUI::CSlider* m_pZoomSlider = nullptr;

signals:
    void SigResetZoom();
    void SigUpdate(quint32 mask);

public slots:
    void OnPreviewModeEnable(bool on);
    void OnSmoothTransformEnable(bool on);
    void OnZoom();

private:
    CRawModuleImage* m_pImage = nullptr;
};

// A QLabel that shows the histogram of the previewed view; setImage takes an SImageView and clear
// drops what is shown.
class CRawModuleHistogramm : public QLabel {
    Q_OBJECT
public:
    CRawModuleHistogramm(const QSize& size, QWidget* parent = nullptr);

    void clear();
    void setImage(const SImageView& view);

private:
    void showBuffer();

    int m_iWidth;
    int m_iHeight;
    // Being a member, its storage lasts from one setImage call to the next.
    Helper::CGrowingBuffer<uint32_t> m_Buffer;
};

// A frame that holds the histogram label; histogram() hands it out so callers can feed it images.
class CRawModuleTopControls : public GUI::CSectionFrame {
    Q_OBJECT
public:
    explicit CRawModuleTopControls(QWidget* parent = nullptr);
    CRawModuleHistogramm* histogram() const { return m_pHistogram; }

signals:
    void SigUpdate(quint32 mask);

private:
    CRawModuleHistogramm* m_pHistogram = nullptr;
};
