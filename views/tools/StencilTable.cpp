/*
 * Holds a fixed array of correction units, each with a target handle and a source handle, and the
 * operations a painter view performs on them. Active units are kept packed in the leading slots:
 * addStencil appends at slot activeCount(), deleteSelected shifts later slots down, and sortBySize
 * reorders only that prefix, largest first. A unit's source is placed by findBestMatch, which
 * passes the arrays from compactStencils to the engine search. recalcOverlapping reruns that
 * search for units whose source lies over a changed target. The image, view geometry and change
 * notices come from the IStencilTableHost.
 */
#include "StencilTable.h"

#include "engine/analysis/align/MP_StencilMatch.h"

#include <algorithm>
#include <cmath>

float stencilSizeFromPosition(float t)
{
    // 0.041 is kStencilMaxSize minus kStencilMinSize, so t maps linearly onto the size range; t =
    // 0.5 gives 0.009 + 0.0205 = 0.0295.
    return std::clamp(0.041f * std::clamp(t, 0.0f, 1.0f) + kStencilMinSize, kStencilMinSize, kStencilMaxSize);
}

float stencilSizeToPosition(float size)
{
    // The inverse of stencilSizeFromPosition, so size 0.0295 gives 0.5.
    return std::clamp((std::clamp(size, kStencilMinSize, kStencilMaxSize) - kStencilMinSize) / 0.041f, 0.0f, 1.0f);
}

QPoint stencilMoveStep(int index)
{
    // Each group of four indices shares a step (0-3 one pixel, 4-7 five, 8-11 ten), and within a
    // group the order is left, right, up, down; index 6 gives kSteps[1] = 5 and 6 % 4 = 2, so (0,
    // -5).
    static const int kSteps[3] = {1, 5, 10};
    if (index < 0 || index > 11)
        return QPoint(0, 0);
    const int step = kSteps[index / 4];
    switch (index % 4) {
    case 0: return QPoint(-step, 0);
    case 1: return QPoint(step, 0);
    case 2: return QPoint(0, -step);
    default: return QPoint(0, step);
    }
}

QPointF CStencilHandle::position() const
{
    const SStencilData& d = m_pUnit->m_Data;
    return m_eKind == eTARGET ? QPointF(d.m_dTargetX, d.m_dTargetY) : QPointF(d.m_dSourceX, d.m_dSourceY);
}

void CStencilHandle::setPosition(const QPointF& point)
{
    SStencilData& d = m_pUnit->m_Data;
    if (m_eKind == eTARGET) {
        d.m_dTargetX = point.x();
        d.m_dTargetY = point.y();
    } else {
        d.m_dSourceX = point.x();
        d.m_dSourceY = point.y();
        d.m_bBestMatch = 0;
    }
}

void CStencilHandle::clearState()
{
    m_bHovered = m_bSelected = false;
    // Drops hover, selection and any drag offset, leaving the unit's stored values alone.
    m_dOffsetX = m_dOffsetY = 0.0;
}

CStencilUnit::CStencilUnit(CStencilTable* owner)
    : m_pOwner(owner)
    , m_pTarget(std::make_unique<CStencilHandle>(this, eTARGET))
    , m_pSource(std::make_unique<CStencilHandle>(this, eSOURCE))
{
}

// Inactive slots count as neither selected nor hovered, whatever their handles' flags hold.
bool CStencilUnit::isSelected() const { return m_bActive && (m_pTarget->m_bSelected || m_pSource->m_bSelected); }
bool CStencilUnit::isHovered() const { return m_bActive && (m_pTarget->m_bHovered || m_pSource->m_bHovered); }

void CStencilUnit::clear()
{
    m_bActive = false;
    m_Data = SStencilData();
    m_pTarget->clearState();
    m_pSource->clearState();
}

// Only values move; the handle objects stay with their slot and lose their state, so a selection
// does not travel with the copied unit.
void CStencilUnit::copyFrom(const CStencilUnit& other)
{
    m_bActive = other.m_bActive;
    m_Data = other.m_Data;
    m_pTarget->clearState();
    m_pSource->clearState();
}

// dx and dy are image pixels turned into normalised units; 10 px on a 2000 px wide image adds
// 0.005. Nothing is clamped here, which is left to clampToImage.
void CStencilUnit::moveTarget(double dx, double dy)
{
    const int width = m_pOwner->host()->imageWidth();
    const int height = m_pOwner->host()->imageHeight();
    if (!m_bActive || width <= 0 || height <= 0)
        return;
    m_Data.m_dTargetX += dx / width;
    m_Data.m_dTargetY += dy / height;
}

// Width or height below 1 counts as 1. The target's top limit is the start of the last pixel, (w -
// 1) / w.
void clampStencilData(SStencilData& d, int width, int height)
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    d.m_fSize = std::clamp(d.m_fSize, kStencilMinSize, kStencilMaxSize);
    d.m_dTargetX = std::clamp(d.m_dTargetX, 0.0, (w - 1.0) / w);
    d.m_dTargetY = std::clamp(d.m_dTargetY, 0.0, (h - 1.0) / h);
    // The size is relative to the shorter side, so the radius is rescaled on the longer axis; for
    // 3000 x 2000 and size 0.03, rx = 0.02 and ry = 0.03, giving source ranges 0.02..0.98 and
    // 0.03..0.97.
    const double rx = h <= w ? d.m_fSize * h / w : d.m_fSize;
    const double ry = h <= w ? d.m_fSize : d.m_fSize * w / h;
    // rx and ry stay at most 0.05, so the ranges are never empty.
    d.m_dSourceX = std::clamp(d.m_dSourceX, rx, 1.0 - rx);
    d.m_dSourceY = std::clamp(d.m_dSourceY, ry, 1.0 - ry);
}

void CStencilUnit::clampToImage()
{
    clampStencilData(m_Data, m_pOwner->host()->imageWidth(), m_pOwner->host()->imageHeight());
}

// Works in view pixels: the circles overlap when the distance between this unit's source and the
// other's target is at most the sum of both radii, so circles that only touch also count. Either
// unit being inactive gives false.
bool CStencilUnit::sourceOverlapsTarget(const CStencilUnit& other) const
{
    if (!m_bActive || !other.m_bActive)
        return false;
    const IStencilTableHost* host = m_pOwner->host();
    const QPointF source = host->toView(QPointF(m_Data.m_dSourceX, m_Data.m_dSourceY));
    const QPointF target = host->toView(QPointF(other.m_Data.m_dTargetX, other.m_Data.m_dTargetY));
    const double distance = std::hypot(source.x() - target.x(), source.y() - target.y());
    return distance <= host->sizeToPixels(m_Data.m_fSize) + host->sizeToPixels(other.m_Data.m_fSize);
}

CStencilTable::CStencilTable(IStencilTableHost* host)
    : m_pHost(host)
{
    // Every slot gets its unit object once, here; later a slot is activated or cleared, never
    // reallocated.
    for (auto& unit : m_Units)
        unit = std::make_unique<CStencilUnit>(this);
}

CStencilTable::~CStencilTable() = default;

int CStencilTable::activeCount() const
{
    // Counts active flags over all slots, not just the packed prefix.
    return int(std::count_if(m_Units.begin(), m_Units.end(), [](const auto& u) { return u->m_bActive; }));
}

// If several units are selected the lowest slot wins; -1 when none is.
int CStencilTable::selectedIndex() const
{
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
        if (m_Units[size_t(i)]->isSelected())
            return i;
    }
    return -1;
}

int CStencilTable::hoveredIndex() const
{
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
        if (m_Units[size_t(i)]->isHovered())
            return i;
    }
    return -1;
}

void CStencilTable::clearSelection()
{
    for (auto& unit : m_Units) {
        if (unit->m_bActive)
            unit->m_pTarget->m_bSelected = unit->m_pSource->m_bSelected = false;
    }
}

// An out-of-range or inactive slot yields default values rather than an error.
SStencilData CStencilTable::stencilData(int slot) const
{
    if (slot < 0 || slot >= MAX_STENCIL_UNITS || !m_Units[size_t(slot)]->m_bActive)
        return SStencilData();
    return m_Units[size_t(slot)]->m_Data;
}

// Activates the slot without a search, a sort or a host notice; callers do those themselves.
void CStencilTable::setStencilData(int slot, const SStencilData& data)
{
    if (slot < 0 || slot >= MAX_STENCIL_UNITS)
        return;
    m_Units[size_t(slot)]->m_Data = data;
    m_Units[size_t(slot)]->m_bActive = true;
}

// When the table is full the count is returned and nothing is added. Otherwise the new unit takes
// the host's template and the given target, gets its search, rechecks overlapping units, and may
// move in the size sort, so its pointer is looked up to return its final slot. For example, with
// sizes 0.03 and 0.02, adding 0.025 at slot 2 returns slot 1.
int CStencilTable::addStencil(const QPointF& target)
{
    const int n = activeCount();
    if (n >= MAX_STENCIL_UNITS)
        return n;
    SStencilData data = m_pHost->newStencilData();
    data.m_dTargetX = target.x();
    data.m_dTargetY = target.y();
    setStencilData(n, data);
    CStencilUnit* added = m_Units[size_t(n)].get();
    findBestMatch(n);
    recalcOverlapping(n);
    sortBySize();
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
        if (m_Units[size_t(i)].get() == added)
            return i;
    }
    return n;
}

void CStencilTable::deleteSelected()
{
    const int s = selectedIndex();
    if (s < 0)
        return;
    // Later units shift down one slot, and the last slot is cleared so the active units stay
    // packed.
    for (int j = s; j < MAX_STENCIL_UNITS - 1; ++j)
        m_Units[size_t(j)]->copyFrom(*m_Units[size_t(j + 1)]);
    m_Units[MAX_STENCIL_UNITS - 1]->clear();
    // Searches backwards from the deleted slot with wrap-around; with three units, deleting slot 0
    // leaves two at 0 and 1, and the wrap from 199 downwards selects slot 1.
    selectOther(s, false);
    m_pHost->stencilsChanged();
}

void CStencilTable::resetStencils()
{
    // Sends no host notice, unlike deleteSelected.
    for (auto& unit : m_Units)
        unit->clear();
}

// Walks at most one full round from start with wrap-around, so start itself is visited last. The
// first active slot gets its target selected; with no active unit, nothing ends up selected.
void CStencilTable::selectOther(int start, bool forward)
{
    int slot = start;
    for (int step = 0; step < MAX_STENCIL_UNITS; ++step) {
        slot += forward ? 1 : -1;
        if (slot < 0 || slot >= MAX_STENCIL_UNITS)
            slot = forward ? 0 : MAX_STENCIL_UNITS - 1;
        clearSelection();
        CStencilUnit& unit = *m_Units[size_t(slot)];
        if (unit.m_bActive) {
            unit.m_pTarget->m_bSelected = true;
            unit.m_pSource->m_bSelected = false;
            return;
        }
    }
}

void CStencilTable::findBestMatch(int slot)
{
    if (slot < 0 || slot >= MAX_STENCIL_UNITS)
        return;
    CStencilUnit& unit = *m_Units[size_t(slot)];
    const uint16_t* image = m_pHost->sourceImage();
    const int width = m_pHost->imageWidth();
    const int height = m_pHost->imageHeight();
    // A search needs an active unit, an image of positive size and the best-match flag; a
    // hand-placed source is never moved.
    if (!unit.m_bActive || !image || width <= 0 || height <= 0 || !unit.m_Data.m_bBestMatch)
        return;
    const SCompactStencils& c = compactStencils();
    // Active units are packed, so a slot's compact index equals the slot.
    if (slot >= c.count)
        return;
    float x = -1.0f;
    float y = -1.0f;
    const int32_t result = MP_StencilFindBestMatch(1.0f, c.count, slot, c.targetX.data(), c.targetY.data(),
                                                   c.size.data(), width, height, image, &x, &y);
    if (result == 0) {
        unit.m_Data.m_dSourceX = double(x);
        unit.m_Data.m_dSourceY = double(y);
    } else {
        // A failed search leaves the source where it was and clears the flag, so later reruns skip
        // this unit; the host is told in either case.
        unit.m_Data.m_bBestMatch = 0;
    }
    m_pHost->stencilsChanged();
}

void CStencilTable::recalcOverlapping(int slot)
{
    if (slot < 0 || slot >= MAX_STENCIL_UNITS || !m_Units[size_t(slot)]->m_bActive)
        return;
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
        // findBestMatch itself skips units whose flag is cleared, so only automatically placed
        // sources move.
        if (i != slot && m_Units[size_t(i)]->sourceOverlapsTarget(*m_Units[size_t(slot)]))
            findBestMatch(i);
    }
}

void CStencilTable::sortBySize()
{
    const int n = activeCount();
    // Only the active prefix is sorted, largest first; stable_sort keeps the existing order among
    // equal sizes.
    std::stable_sort(m_Units.begin(), m_Units.begin() + n,
                     [](const auto& a, const auto& b) { return a->m_Data.m_fSize > b->m_Data.m_fSize; });
}

const SCompactStencils& CStencilTable::compactStencils()
{
    // Rebuilt from scratch on every call, so the returned reference reflects the table only until
    // the next call overwrites m_Compact.
    m_Compact = SCompactStencils();
    for (const auto& unit : m_Units) {
        if (!unit->m_bActive)
            continue;
        const int k = m_Compact.count++;
        m_Compact.targetX[size_t(k)] = float(unit->m_Data.m_dTargetX);
        m_Compact.targetY[size_t(k)] = float(unit->m_Data.m_dTargetY);
        m_Compact.sourceX[size_t(k)] = float(unit->m_Data.m_dSourceX);
        m_Compact.sourceY[size_t(k)] = float(unit->m_Data.m_dSourceY);
        m_Compact.size[size_t(k)] = unit->m_Data.m_fSize;
    }
    return m_Compact;
}
