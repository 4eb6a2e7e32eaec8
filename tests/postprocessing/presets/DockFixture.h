// A presets dock over temporary folders with a recorder of its apply and
// thumbnail requests.
#pragma once

#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"

#include "../FakePostProcessingHost.h"
#include "PresetsTestSupport.h"

#include <QGridLayout>
#include <QMainWindow>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

// One recorded signal from the dock: the tile it names and which overload fired.
struct SApplied {
    HDRPresetGroupBox* tile;
    int kind;  // 2: apply, 1: thumbnail (three arguments, true), 0: three arguments, false
};

class DockFixture : public ::testing::Test {
protected:
    // The chain host is set up as a dock host with one kernel before any dock is built, so presets
    // using that kernel can load.
    void SetUp() override
    {
        m_chainHost.m_bDock = true;
        m_chainHost.m_kernels = {"MP_calcPixelBasicTools"};
        setPostProcessingHost(&m_chainHost);
    }
    void TearDown() override
    {
        // The dock is destroyed before the chain host is removed, so it never outlives the host it
        // was built with.
        m_pDock.reset();
        setPostProcessingHost(nullptr);
    }

    QString system(const QString& name) const { return m_host.system() + name; }
    QString user(const QString& name) const { return m_host.user() + name; }

    HDRPresetsDockWidget& makeDock(QWidget* parent = nullptr)
    {
        // Whatever the dock prints to stdout while it is built is kept in m_sLog, so tests can
        // check it.
        testing::internal::CaptureStdout();
        m_pDock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"), parent);
        m_sLog = QString::fromStdString(testing::internal::GetCapturedStdout());
        HDRPresetsDockWidget* dock = m_pDock.get();
        // updatePostProcessing is overloaded, so qOverload picks the two-argument apply. The apply
        // marks the tile as applied, the way the real receiver would.
        QObject::connect(dock, qOverload<CPostProcessing*, HDRPresetGroupBox*>(
                                   &HDRPresetsDockWidget::updatePostProcessing),
                         [this](CPostProcessing*, HDRPresetGroupBox* tile) {
                             m_applied.append({tile, 2});
                             tile->m_bApplied = true;
                         });
        // The three-argument overload is recorded with kind 1 or 0 according to its bool. It is
        // not marked as applied.
        QObject::connect(dock, qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(
                                   &HDRPresetsDockWidget::updatePostProcessing),
                         [this](CPostProcessing*, HDRPresetGroupBox* tile, bool thumbnail) {
                             m_applied.append({tile, thumbnail ? 1 : 0});
                         });
        return *dock;
    }
    // All tile titles in the dock's own order, hidden tiles included.
    QStringList titles() const
    {
        QStringList list;
        for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes)
            list.append(tile->title());
        return list;
    }
    QStringList visibleTitles() const
    {
        QStringList list;
        for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes)
            if (tile->m_bVisible)
                list.append(tile->title());
        return list;
    }
    HDRPresetGroupBox* tile(int n) const { return m_pDock->presetGroupBoxAt(n); }
    // Titles of the tiles recorded with one kind. The default, 2, lists the applies in the order
    // they came.
    QStringList appliedTitles(int kind = 2) const
    {
        QStringList list;
        for (const SApplied& a : m_applied)
            if (a.kind == kind)
                list.append(a.tile->title());
        return list;
    }

    // Declared before the dock, so the presets host exists while the dock is built and is
    // destroyed after it.
    FakePresetsHost m_host;
    FakePostProcessingHost m_chainHost;
    std::unique_ptr<HDRPresetsDockWidget> m_pDock;
    QList<SApplied> m_applied;
    QString m_sLog;
};
