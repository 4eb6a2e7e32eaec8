// The sequence player: plays the exposures of the current document as a
// cross-faded sequence over a film strip, back and forth or wrapping, at a
// chosen speed and weighting.
#pragma once

#include "SequenceState.h"

#include "GUI/Dialogs.h"

#include <functional>

class CExposureSeries;
class CSequenceImageLabel;
class CSequenceTimelineLabel;
class HDRSlider;
class QBoxLayout;
class QButtonGroup;
class QPushButton;
class QTimer;

class CSequencePlayer : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CSequencePlayer(QWidget* parent = nullptr);
    ~CSequencePlayer() override;

    // The document whose exposures are played; the program's current series
    // unless a provider is set.
    void setSeriesProvider(std::function<CExposureSeries*()> provider) { m_SeriesProvider = std::move(provider); }
    CExposureSeries* series() const;
    int exposureCount() const;
    // A series the player can play: two exposures or more (one photo has no
    // sequence to fade through).
    static bool canPlay(const CExposureSeries* series);

    void reset();
    void prepareSequence();
    void syncControls();
    void refresh();

    const SSequenceState& state() const { return m_State; }
    const SSequenceFrame& frame() const { return m_Frame; }
    bool isPlaying() const { return m_bPlaying; }

    CSequenceImageLabel* imageLabel() const { return m_pImageLabel; }
    CSequenceTimelineLabel* timelineLabel() const { return m_pTimelineLabel; }
    QPushButton* blendButton() const { return m_pBlendButton; }
    QPushButton* playButton() const { return m_pPlayButton; }
    QPushButton* defaultButton() const { return m_pDefaultButton; }
    QPushButton* closeButton() const { return m_pCloseButton; }
    QPushButton* modeButton(int i) const { return m_apModeButton[i]; }
    HDRSlider* weightSlider() const { return m_pWeightSlider; }
    HDRSlider* speedSlider() const { return m_pSpeedSlider; }
    QTimer* timer() const { return m_pTimer; }

signals:
    void SigUpdateTimeline();

public slots:
    void OnTimer();
    void OnDefault();
    void OnFinish();
    void OnPlay();
    void OnEnableImageBlend(bool on);
    void OnWeightBlendUpdated();
    void OnModeChanged(int id);
    void OnSpeedUpdated();
    void OnSequencePosRel(float position);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildBlendRow(QBoxLayout* layout);
    void buildModeRow(QBoxLayout* layout);
    void buildButtonRow(QBoxLayout* layout);
    QPushButton* iconButton(const char* icon, QSize size, const char* tip);

    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bPlaying = false;
    double m_dLastTick = 0.0;
    float m_fRedrawMs = 0.0f;
    SSequenceState m_State;
    SSequenceFrame m_Frame;
    QTimer* m_pTimer = nullptr;
    CSequenceImageLabel* m_pImageLabel = nullptr;
    CSequenceTimelineLabel* m_pTimelineLabel = nullptr;
    QButtonGroup* m_pModeGroup = nullptr;
    QPushButton* m_pBlendButton = nullptr;
    QPushButton* m_pPlayButton = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QPushButton* m_apModeButton[3] = {};
    HDRSlider* m_pWeightSlider = nullptr;
    HDRSlider* m_pSpeedSlider = nullptr;
    std::function<CExposureSeries*()> m_SeriesProvider;
};
