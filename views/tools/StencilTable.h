// The stencil painter's correction units: 200 slots of clone corrections
// (a circular patch taken from a source place and blended onto a target
// place), the operations on them, the automatic placement of a source by the
// best-match search, and the compact arrays the engine reads. No widget: the
// image label that shows the table supplies view geometry and the source
// image through IStencilTableHost.
#pragma once

#include <QPoint>
#include <QPointF>

#include <array>
#include <cstdint>
#include <memory>

constexpr int MAX_STENCIL_UNITS = 200;
constexpr float kStencilMinSize = 0.009f;
constexpr float kStencilMaxSize = 0.05f;
constexpr float kStencilDefaultSize = 0.025f;

// Size slider mapping: position 0..1 to a radius of 0.009..0.05 of the
// shorter image side, and back.
float stencilSizeFromPosition(float t);
float stencilSizeToPosition(float size);
// The target move of a step index, image pixels (x right, y down); (0, 0)
// for an unknown index.
QPoint stencilMoveStep(int index);

struct SStencilData
{
    uint32_t m_bBestMatch = 1;
    float m_fSize = kStencilDefaultSize;
    double m_dTargetX = 0.5;
    double m_dTargetY = 0.5;
    double m_dSourceX = 0.5;
    double m_dSourceY = 0.5;

    bool operator==(const SStencilData&) const = default;
};

// A unit's values brought into a picture of width x height pixels: the size
// into its range, the target onto the picture, the source so that its
// circle lies wholly inside.
void clampStencilData(SStencilData& data, int width, int height);

enum EStencilHandleKind
{
    eTARGET = 1,
    eSOURCE = 2,
};

class CStencilUnit;

class CStencilHandle
{
public:
    CStencilHandle(CStencilUnit* unit, EStencilHandleKind kind)
        : m_pUnit(unit)
        , m_eKind(kind)
    {
    }

    QPointF position() const;
    // Writing the source point places it by hand: the best-match flag clears.
    void setPosition(const QPointF& point);
    void clearState();

    CStencilUnit* m_pUnit;
    EStencilHandleKind m_eKind;
    bool m_bHovered = false;
    bool m_bSelected = false;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
};

class CStencilTable;

class CStencilUnit
{
public:
    explicit CStencilUnit(CStencilTable* owner);

    bool isSelected() const;
    bool isHovered() const;
    void clear();
    // Takes the other slot's active flag and values; circle states cleared.
    void copyFrom(const CStencilUnit& other);
    void moveTarget(double dx, double dy);
    void clampToImage();
    bool sourceOverlapsTarget(const CStencilUnit& other) const;

    CStencilTable* m_pOwner;
    bool m_bActive = false;
    SStencilData m_Data;
    std::unique_ptr<CStencilHandle> m_pTarget;
    std::unique_ptr<CStencilHandle> m_pSource;
};

// What the engine reads: the active units in slot order.
struct SCompactStencils
{
    int count = 0;
    std::array<float, MAX_STENCIL_UNITS> targetX{}, targetY{}, sourceX{}, sourceY{}, size{};
};

class IStencilTableHost
{
public:
    virtual ~IStencilTableHost() = default;
    // The template of a new unit (best match set, the new-stencil size).
    virtual SStencilData newStencilData() const = 0;
    // The RGB48 image the painter was opened with; null when none.
    virtual const uint16_t* sourceImage() const = 0;
    virtual int imageWidth() const = 0;
    virtual int imageHeight() const = 0;
    // Normalised image position to view pixels, and a size to view pixels.
    virtual QPointF toView(const QPointF& position) const = 0;
    virtual double sizeToPixels(float size) const = 0;
    // A unit's stored values changed (the pictures must be rebuilt).
    virtual void stencilsChanged() = 0;
};

class CStencilTable
{
public:
    explicit CStencilTable(IStencilTableHost* host);
    ~CStencilTable();

    int activeCount() const;
    int selectedIndex() const;
    int hoveredIndex() const;
    void clearSelection();
    SStencilData stencilData(int slot) const;
    void setStencilData(int slot, const SStencilData& data);
    int addStencil(const QPointF& target);
    void deleteSelected();
    void resetStencils();
    void selectOther(int start, bool forward);
    void findBestMatch(int slot);
    void recalcOverlapping(int slot);
    void sortBySize();
    const SCompactStencils& compactStencils();

    CStencilUnit& unit(int slot) { return *m_Units[size_t(slot)]; }
    const CStencilUnit& unit(int slot) const { return *m_Units[size_t(slot)]; }
    IStencilTableHost* host() const { return m_pHost; }

private:
    IStencilTableHost* m_pHost;
    std::array<std::unique_ptr<CStencilUnit>, MAX_STENCIL_UNITS> m_Units;
    SCompactStencils m_Compact;
};
