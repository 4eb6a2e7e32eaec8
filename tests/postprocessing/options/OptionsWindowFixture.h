// An options window on a temporary settings folder, with fake dialogs that
// record warnings and answer the choosers, and access to its controls.
#pragma once

#include "postprocessing/options/CLuminanceWeights.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/options/OptionsHost.h"

#include "GUI/Controls.h"
#include "engine/MP_State.h"

#include <QLabel>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Stands in for the window's host. The folder, disk size and program path are plain fields that
// tests set. Warnings and notices are appended to lists instead of shown, and both choosers return
// whatever answer the test stored.
struct CFakeOptionsHost : IOptionsHost
{
    QString folder;
    // The same size in GiB is reported for every path asked about.
    double disk = 500.0;
    // This path is never created; tests that need a real program replace it with an executable
    // they make.
    QString program = QStringLiteral("/nonexistent/mireval");
    QStringList warnings;
    QStringList notices;
    QString folderAnswer, programAnswer;

    QString settingsFolder() const override { return folder; }
    double diskSizeGiB(const QString&) const override { return disk; }
    QString programPath() const override { return program; }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    void notice(QWidget*, const QString& text) override { notices << text; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return folderAnswer; }
    QString chooseProgram(QWidget*, const QString&, const QString&) override { return programAnswer; }
};

// Reaches the window's controls.
class COptionsWindowTest
{
public:
    using W = HDROptionsWindow;
    // Static accessors that reach the window's control members directly, so tests can read and
    // drive the controls.
    static auto& paths(W& w) { return w.m_pPathLineEdits; }
    static auto& editors(W& w) { return w.m_pEditorLineEdits; }
    static auto& editorBoxes(W& w) { return w.m_pEditorCheckBoxes; }
    static auto* prefix(W& w) { return w.m_pPrefixLineEdit; }
    static auto* suffix(W& w) { return w.m_pSuffixLineEdit; }
    static auto* preview(W& w) { return w.m_pFileNamePreviewLabel; }
    static auto* exportBox(W& w) { return w.m_pUseOriginalPathCheckBox; }
    static auto* exportFormat(W& w) { return w.m_pExportFormatComboBox; }
    // These controls are hidden and shown together with the original-path checkbox. The casts give
    // the braced list a single element type.
    static QList<QWidget*> exportNameControls(W& w)
    {
        return {w.m_pPrefixLabel, static_cast<QWidget*>(w.m_pPrefixLineEdit), w.m_pSuffixLabel,
                static_cast<QWidget*>(w.m_pSuffixLineEdit), w.m_pFileNamePreviewLabel};
    }
    static auto* openCL(W& w) { return w.m_pOpenCLBox; }
    static auto* tabs(W& w) { return w.m_pTabWidget; }
    static auto* applyButton(W& w) { return w.m_pApplyButton; }
    static auto* oneToOne(W& w) { return w.m_pPreviewOneToOneButton; }
    static auto* fast(W& w) { return w.m_pPreviewFastButton; }
    static auto* previewSize(W& w) { return w.m_pPreviewSizeSpinBox; }
    static auto* undoSafety(W& w) { return w.m_pUndoSafetySpinBox; }
    static auto& sampleRates(W& w) { return w.m_pSampleRateButtons; }
    static auto* lumPresets(W& w) { return w.m_pLuminancePresetsComboBox; }
    static auto* qualityLabel(W& w) { return w.m_pQualityLabel; }
    static auto* qualitySlider(W& w) { return w.m_pQualitySlider; }
    static auto* tm3d(W& w) { return w.m_pTM3dRSlider; }
    static auto* safety(W& w) { return w.m_pSafetyPromptsCheckBox; }
    static auto* grayWheel(W& w) { return w.m_pLuminanceGrayLabel; }
    // Channels 0, 1 and 2 are the red, green and blue sliders held by the luminance weights
    // object.
    static HDRSlider* lumSlider(W& w, int channel) { return w.m_pLuminanceWeights->slider(channel); }
    static QWidget* calcPage(W& w) { return w.m_pCalcPage; }
    static QWidget* automaticsPage(W& w) { return w.m_pAutomaticsPage; }
};

class OptionsWindowTest : public ::testing::Test
{
protected:
    // The host is installed before any window is built. Its folder ends in a slash, and the calc
    // force mode starts at 0 in every test.
    void SetUp() override
    {
        host.folder = dir.path() + QStringLiteral("/");
        setOptionsHost(&host);
        MP_UI_SetCalcForceMode(0);
    }
    void TearDown() override
    {
        // The window is destroyed before the host is removed, so it never outlives the host it
        // calls.
        window.reset();
        setOptionsHost(nullptr);
        MP_UI_SetCalcForceMode(0);
    }

    // Each call replaces, and so destroys, any window an earlier call made.
    HDROptionsWindow& open()
    {
        window = std::make_unique<HDROptionsWindow>();
        return *window;
    }
    QString iniPath() const { return dir.filePath(QStringLiteral("options.ini")); }
    // Writes each key into options.ini in the temporary folder. The QSettings object is destroyed
    // at the end of the call, which writes the values to the file.
    void store(const QVariantMap& values) const
    {
        QSettings settings(iniPath(), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    // Each call opens its own QSettings on options.ini to read back one value or the full key
    // list.
    QVariant stored(const QString& key) const { return QSettings(iniPath(), QSettings::IniFormat).value(key); }
    QStringList storedKeys() const { return QSettings(iniPath(), QSettings::IniFormat).allKeys(); }

    // Members are destroyed in reverse order: the window first, then the host, then the temporary
    // folder.
    QTemporaryDir dir;
    CFakeOptionsHost host;
    std::unique_ptr<HDROptionsWindow> window;
};
