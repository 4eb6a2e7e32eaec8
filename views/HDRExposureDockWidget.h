// The exposure dock: one group box for each exposure of the current series
// (at most three) and the weight-preset choice, which it stores in project
// files. The series is read through the views host.
#pragma once

#include "model/IProject.h"

#include "GUI/Dialogs.h"

class HDRExposureGroupBox;
class QGroupBox;

namespace GUI {
class CComboBox;
}

class HDRExposureDockWidget : public HDRDockWidget, public IProject {
    Q_OBJECT
public:
    static constexpr int kBoxes = 3;

    HDRExposureDockWidget(const QString& title, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = {});

    // Fills the boxes from the current series (or only refreshes their
    // pictures).
    void updateFromSeries(bool picturesOnly);
    // Empties every box (the series is about to go).
    void releaseExposures();
    void scrollToTop();
    int indexOf(const QObject* box) const;
    int shownCount() const { return m_iShown; }
    QString titleText() const { return m_sTitle; }

    HDRExposureGroupBox* groupBox(int i) const { return m_pBoxes[i]; }
    GUI::CComboBox* presetCombo() const { return m_pCombo; }
    QGroupBox* presetGroup() const { return m_pPresetGroup; }

    void helpText(QString& text) override;
    bool Save(QSettings* settings, const QString& dataFolder, QString* unwritten) override;
    void Load(QSettings* settings, const QString& dataFolder) override;

public slots:
    void resetLabelHighlights();
    void selectWeightColor() {}
    void comboBoxIndexChanged(int index);
    void ResetPresetToIndex(int index);

private:
    void buildPresetGroup();
    void fitContentHeight();
    void connectToReceiver(HDRExposureGroupBox* box, QObject* receiver);

    HDRExposureGroupBox* m_pBoxes[kBoxes] = {};
    int m_iShown = 0;
    GUI::CComboBox* m_pCombo = nullptr;
    QGroupBox* m_pPresetGroup = nullptr;
};
