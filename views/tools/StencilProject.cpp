/*
 * Stores the stencil table's active units and the engine's stencil switch in a project's settings,
 * and restores them. Save writes a count, one space-separated text line per slot, then the switch.
 * Load empties the table and reads as many lines as the stored count says, capped at
 * MAX_STENCIL_UNITS. It packs the readable lines into consecutive slots, then applies the stored
 * switch through setSwitch, which also calls the registered listener.
 */
#include "StencilProject.h"

#include "StencilTable.h"

#include "engine/MP_State.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kCount = QStringLiteral("StencilPainter/Count");
const QString kSwitch = QStringLiteral("StencilPainter/Active");

QString unitKey(int slot) { return QStringLiteral("StencilPainter/Unit%1").arg(slot); }

// 17 significant digits let a double survive the text round trip unchanged, and a float size
// widened to double also comes back exactly.
QString number(double value) { return QString::number(value, 'g', 17); }

// "best-match size target-x target-y source-x source-y".
QString unitText(const SStencilData& d)
{
    return QStringList{QString::number(d.m_bBestMatch ? 1 : 0), number(double(d.m_fSize)),
                       number(d.m_dTargetX), number(d.m_dTargetY), number(d.m_dSourceX),
                       number(d.m_dSourceY)}
        .join(QLatin1Char(' '));
}

// The unit of a stored text; none unless it holds six finite numbers. Sizes
// and positions are brought into their ranges.
std::optional<SStencilData> unitFromText(const QString& text)
{
    // SkipEmptyParts lets repeated spaces pass, but a line with five or seven numbers is rejected
    // whole.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 6)
        return std::nullopt;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return std::nullopt;
    }
    SStencilData d;
    // Any non-zero first number counts as best match, so "2" reads back as 1.
    d.m_bBestMatch = v[0] != 0.0 ? 1 : 0;
    d.m_fSize = std::clamp(float(v[1]), kStencilMinSize, kStencilMaxSize);
    // Positions only go into 0..1 here; the picture-dependent limits of clampStencilData are not
    // applied on reading.
    d.m_dTargetX = std::clamp(v[2], 0.0, 1.0);
    d.m_dTargetY = std::clamp(v[3], 0.0, 1.0);
    d.m_dSourceX = std::clamp(v[4], 0.0, 1.0);
    d.m_dSourceY = std::clamp(v[5], 0.0, 1.0);
    return d;
}

}  // namespace

CStencilProject::CStencilProject(CStencilTable& table)
    : m_Table(table)
{
}

bool CStencilProject::Save(QSettings* settings, const QString&, QString*)
{
    // Slots 0..n-1 are written because addStencil, deleteSelected and Load keep the active units
    // packed at the front of the table.
    const int n = m_Table.activeCount();
    settings->setValue(kCount, n);
    for (int slot = 0; slot < n; ++slot)
        settings->setValue(unitKey(slot), unitText(m_Table.stencilData(slot)));
    saveSwitch(settings);
    return true;
}

void CStencilProject::Load(QSettings* settings, const QString&)
{
    m_Table.resetStencils();
    // A missing or negative count reads as no units, and a count above MAX_STENCIL_UNITS is cut to
    // it.
    const int stored = std::clamp(settings->value(kCount, 0).toInt(), 0, MAX_STENCIL_UNITS);
    int slot = 0;
    for (int k = 0; k < stored; ++k)
        if (const auto unit = unitFromText(settings->value(unitKey(k)).toString()))
            m_Table.setStencilData(slot++, *unit);
    loadSwitch(settings);
}

void CStencilProject::setSwitch(bool on)
{
    MP_SetStencilActive(on ? 1 : 0);
    if (m_SwitchListener)
        m_SwitchListener(on);
}

void CStencilProject::setSwitchListener(std::function<void(bool)> listener)
{
    m_SwitchListener = std::move(listener);
}

void CStencilProject::saveSwitch(QSettings* settings) const
{
    settings->setValue(kSwitch, MP_GetStencilActive() != 0);
}

void CStencilProject::loadSwitch(QSettings* settings)
{
    // The default of true makes a project without the key load with the switch on.
    setSwitch(settings->value(kSwitch, true).toBool());
}
